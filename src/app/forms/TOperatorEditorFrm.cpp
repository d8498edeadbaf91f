/*
 * Builds the operator editor dialog: login name, name, contact, note, the password entered twice,
 * and a checkable list of rights built from RightsList. The caller prepares it with ClearForNew
 * for a new operator or ShowOperator for an existing one, and reads the results back through the
 * getters. CanClose checks the input before the dialog is accepted. m_isNew, set by those two
 * methods, decides whether an empty password is allowed. Each right's code is kept in the item's
 * UserRole, and ShowOperator and Rights both read it.
 */
#include "app/forms/TOperatorEditorFrm.h"

#include "data/TMessages.h"
#include "security/TOperator.h"
#include "security/TRights.h"
#include "ui/forms/ConnectGuarded.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TOperatorEditorFrm::TOperatorEditorFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    auto* columns = new QHBoxLayout(ClientArea());
    columns->setContentsMargins(16, 16, 16, 8);
    auto* form = new QFormLayout;
    m_loginId = NewLineEdit("edtUserId1");
    m_name = NewLineEdit("edtName1");
    m_contact = NewLineEdit("edtContact1");
    m_note = NewLineEdit("edtNote1");
    m_password = NewLineEdit("edtPassword1", true);
    m_confirm = NewLineEdit("edtPassword2", true);
    form->addRow(QStringLiteral("登陆名"), m_loginId);
    form->addRow(QStringLiteral("姓名"), m_name);
    form->addRow(QStringLiteral("联系方式"), m_contact);
    form->addRow(QStringLiteral("备注"), m_note);
    form->addRow(QStringLiteral("密码"), m_password);
    form->addRow(QStringLiteral("验证密码"), m_confirm);
    auto* hint = new QLabel(QStringLiteral("修改已有操作员时, 密码留空表示不修改."), ClientArea());
    hint->setObjectName(QStringLiteral("lblPasswordHint1"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    form->addRow(hint);
    columns->addLayout(form, 1);

    auto* rightsColumn = new QVBoxLayout;
    rightsColumn->addWidget(new QLabel(QStringLiteral("权限"), ClientArea()));
    m_rights = new QListWidget(ClientArea());
    m_rights->setObjectName(QStringLiteral("CheckListBox1"));
    for (const TRightEntry& entry : RightsList()) {
        auto* item = new QListWidgetItem(entry.name, m_rights);
        // The right's code is stored with the item; ShowOperator turns it into a token and Rights
        // collects it.
        item->setData(Qt::UserRole, entry.right);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    // A double click toggles the item's check state, just as clicking its box does.
    ConnectGuarded(m_rights, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    rightsColumn->addWidget(m_rights, 1);
    auto* all = new QHBoxLayout;
    auto* checkAll = new QPushButton(QStringLiteral("全选"), ClientArea());
    checkAll->setObjectName(QStringLiteral("btnCheckAll1"));
    auto* checkNone = new QPushButton(QStringLiteral("全不选"), ClientArea());
    checkNone->setObjectName(QStringLiteral("btnCheckNone1"));
    for (QPushButton* b : {checkAll, checkNone}) {
        // Not auto-default, so pressing Enter in the dialog does not press these buttons.
        b->setAutoDefault(false);
        all->addWidget(b);
    }
    all->addStretch(1);
    // Sets every rights item to the given state; both buttons capture a copy of this lambda.
    auto checkEvery = [this](Qt::CheckState state) {
        for (int i = 0; i < m_rights->count(); ++i)
            m_rights->item(i)->setCheckState(state);
    };
    ConnectGuarded(checkAll, &QPushButton::clicked, this, [checkEvery] { checkEvery(Qt::Checked); });
    ConnectGuarded(checkNone, &QPushButton::clicked, this, [checkEvery] { checkEvery(Qt::Unchecked); });
    rightsColumn->addLayout(all);
    columns->addLayout(rightsColumn, 1);
    resize(620, 460);
}

void TOperatorEditorFrm::ClearForNew()
{
    // A new operator's login name can be edited and all rights start unchecked.
    m_isNew = true;
    for (QLineEdit* e : {m_loginId, m_name, m_contact, m_note, m_password, m_confirm})
        e->clear();
    m_loginId->setEnabled(true);
    for (int i = 0; i < m_rights->count(); ++i)
        m_rights->item(i)->setCheckState(Qt::Unchecked);
}

void TOperatorEditorFrm::ShowOperator(const QString& loginId, const QString& name, const QString& contact,
                                      const QString& note, const QString& rights)
{
    m_isNew = false;
    m_loginId->setText(loginId);
    // An existing operator's login name cannot be changed. The password fields start empty, which
    // means the password is kept.
    m_loginId->setEnabled(false);
    m_name->setText(name);
    m_contact->setText(contact);
    m_note->setText(note);
    m_password->clear();
    m_confirm->clear();
    for (int i = 0; i < m_rights->count(); ++i) {
        QListWidgetItem* item = m_rights->item(i);
        // An item is checked when the stored rights text contains that right's token.
        const bool granted = rights.contains(TOperator::RightToken(item->data(Qt::UserRole).toInt()));
        item->setCheckState(granted ? Qt::Checked : Qt::Unchecked);
    }
}

QString TOperatorEditorFrm::LoginId() const
{
    // The text fields are returned trimmed; Password is returned as typed, so spaces count.
    return m_loginId->text().trimmed();
}
QString TOperatorEditorFrm::Password() const
{
    return m_password->text();
}
QString TOperatorEditorFrm::OperatorName() const
{
    return m_name->text().trimmed();
}
QString TOperatorEditorFrm::Contact() const
{
    return m_contact->text().trimmed();
}
QString TOperatorEditorFrm::Note() const
{
    return m_note->text().trimmed();
}

QString TOperatorEditorFrm::Rights() const
{
    QList<int> granted;
    for (int i = 0; i < m_rights->count(); ++i)
        if (m_rights->item(i)->checkState() == Qt::Checked)
            granted << m_rights->item(i)->data(Qt::UserRole).toInt();
    // The codes of the checked items are collected in list order and encoded into one rights text.
    return EncodeRights(granted);
}

bool TOperatorEditorFrm::CanClose()
{
    // The checks run in a fixed order: login name, then matching passwords, then a password
    // required for a new operator.
    if (LoginId().isEmpty()) {
        ShowInfo(QStringLiteral("必须填写登陆名."));
        m_loginId->setFocus();
        return false;
    }
    // CanClose returns whatever RefusePassword returns.
    if (m_password->text() != m_confirm->text())
        return RefusePassword(m_password, m_confirm, QStringLiteral("两次输入的密码不一样,请重新输入."));
    // An existing operator may leave both password fields empty; a new one may not.
    if (m_isNew && m_password->text().isEmpty()) {
        ShowInfo(QStringLiteral("新操作员必须设置密码."));
        m_password->setFocus();
        return false;
    }
    return true;
}

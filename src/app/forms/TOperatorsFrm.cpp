#include "app/forms/TOperatorsFrm.h"

#include "app/forms/TOperatorEditorFrm.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperatorSet.h"
#include "ui/forms/ConnectGuarded.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TOperatorsFrm::TOperatorsFrm(QWidget* parent)
    : TAInfoDlgFrm(parent), m_set(std::make_unique<TOperatorSet>()), m_editor(new TOperatorEditorFrm(this))
{
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(16, 16, 16, 8);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("用户列表"), ClientArea()));
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setGridSize(QSize(96, 72));
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
    for (const QString& login : m_set->LoginIds())
        new QListWidgetItem(icon, login, m_list);
    left->addWidget(m_list, 1);
    layout->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    m_properties = new QPushButton(QStringLiteral("属性"), ClientArea());
    m_properties->setObjectName(QStringLiteral("btnProperties1"));
    m_add = new QPushButton(QStringLiteral("添加"), ClientArea());
    m_add->setObjectName(QStringLiteral("btnAdd1"));
    m_delete = new QPushButton(QStringLiteral("删除"), ClientArea());
    m_delete->setObjectName(QStringLiteral("btnDelete1"));
    for (QPushButton* b : {m_properties, m_add, m_delete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ConnectGuarded(m_properties, &QPushButton::clicked, this, &TOperatorsFrm::ShowProperties);
    ConnectGuarded(m_add, &QPushButton::clicked, this, &TOperatorsFrm::AddOperator);
    ConnectGuarded(m_delete, &QPushButton::clicked, this, &TOperatorsFrm::DeleteOperator);
    ConnectGuarded(m_list, &QListWidget::itemDoubleClicked, this, &TOperatorsFrm::ShowProperties);
    ConnectGuarded(m_list, &QListWidget::currentItemChanged, this, &TOperatorsFrm::UpdateButtons);
    UpdateButtons();
    resize(460, 340);
}

TOperatorsFrm::~TOperatorsFrm() = default;

QString TOperatorsFrm::SelectedLogin() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TOperatorsFrm::UpdateButtons()
{
    const bool selected = m_list->currentItem() != nullptr;
    m_properties->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void TOperatorsFrm::ShowProperties()
{
    const QString login = m_list->currentItem() ? m_list->currentItem()->text() : QString();
    if (login.isEmpty() || !m_set->DataSet().Locate(QStringLiteral("LoginId"), login))
        return;
    m_editor->ShowOperator(login, m_set->NameField->AsString(), m_set->ContactField->AsString(),
                           m_set->NoteField->AsString(), m_set->RightsField->AsString());
    while (m_editor->exec() == QDialog::Accepted) {
        try {
            m_set->UpdateOperator(login, m_editor->Password(), m_editor->Rights(), m_editor->Note(),
                                  m_editor->Contact(), m_editor->OperatorName());
            return;
        } catch (const TQmError& e) {
            ShowError(e);
        }
    }
}

void TOperatorsFrm::AddOperator()
{
    m_editor->ClearForNew();
    while (m_editor->exec() == QDialog::Accepted) {
        try {
            m_set->AddOperator(m_editor->LoginId(), m_editor->Password(), m_editor->Rights(), m_editor->Note(),
                               m_editor->Contact(), m_editor->OperatorName());
            auto* item = new QListWidgetItem(QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon),
                                             m_editor->LoginId(), m_list);
            m_list->setCurrentItem(item);
            return;
        } catch (const TQmError& e) {
            ShowError(e);
        }
    }
}

void TOperatorsFrm::DeleteOperator()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString login = item->text();
    if (!ConfirmDelete(login))
        return;
    try {
        m_set->DeleteOperator(login);
        delete item;
        UpdateButtons();
    } catch (const TQmError& e) {
        ShowError(e);
    }
}

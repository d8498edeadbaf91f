#include "payroll/forms/TgzAccountEditFrm.h"

#include "data/TMessages.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TFormGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TgzAccountEditFrm::TgzAccountEditFrm(const RgzAccount& record, SaveCallback onSave, QWidget* parent)
    : TaFrm(parent), m_record(record), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("gzAccountEditFrm"));
    setWindowTitle(QStringLiteral("账套"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    TFormGrid grid(fields, 1);
    m_name = grid.Line("edtAcountName1", 50);
    m_name->setText(m_record.AcountName);
    m_notes = grid.Memo("edtAcountNotes1");
    m_notes->setPlainText(m_record.AcountNotes);
    m_active = new QCheckBox(QStringLiteral("当前有效"), fields);
    m_active->setObjectName(QStringLiteral("edtActive1"));
    m_active->setChecked(m_record.Active);
    grid.Add(QStringLiteral("账套名称"), m_name);
    grid.Add(QStringLiteral("账套说明"), m_notes, true);
    grid.Add(QString(), m_active);
    layout->addWidget(fields, 1);
    auto* buttons = new QHBoxLayout;
    const QList<QPushButton*> row = AddButtonRow(buttons, this,
                                                 {{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                                                  {QStringLiteral("取消"), QStringLiteral("btnCancel1")}});
    layout->addLayout(buttons);
    ConnectGuarded(row[0], &QPushButton::clicked, this, [this] { Confirm(); });
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(400, 280);
}

void TgzAccountEditFrm::Confirm()
{
    if (m_name->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("账套名称必须填写"));
        m_name->setFocus();
        return;
    }
    RgzAccount edited = m_record;
    edited.AcountName = m_name->text().trimmed();
    edited.AcountNotes = m_notes->toPlainText();
    edited.Active = m_active->isChecked();
    if (!m_onSave || !m_onSave(edited))
        return;
    m_record = edited;
    accept();
}

#include "hr/forms/TZpjobEditFrm.h"

#include "data/TMessages.h"
#include "hr/TZpjobSet.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TZpjobEditFrm::TZpjobEditFrm(const RZpjob& record, SaveCallback onSave, QWidget* parent)
    : TaFrm(parent), m_record(record), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("ZpjobEditFrm"));
    setWindowTitle(QStringLiteral("招聘项目"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    TFormGrid grid(fields, 1, QStringLiteral("Zpjobs"));
    m_name = grid.Add(QStringLiteral("岗位名称"), grid.Text("edtJobName1", "JobName"));
    m_requirement = grid.Add(QStringLiteral("岗位要求"), grid.Memo("memRequirement1"), true);
    m_inviteWay =
        grid.Add(QStringLiteral("招聘渠道"), grid.Choice("cbInviteWay1", TZpjobSet::InviteWays(), "InviteWay"));
    m_forDept = grid.Add(QStringLiteral("需求部门"), grid.Text("edtForDept1", "ForDept"));
    m_amount = grid.Add(QStringLiteral("需求数量"), grid.Line("edtAmount1", 9));
    m_amount->setValidator(new QIntValidator(0, 999999999, m_amount));
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_confirmday = grid.Add(QStringLiteral("确立日期"), grid.NullableDate("dtConfirmday1"));
    m_beginday = grid.Add(QStringLiteral("开始日期"), grid.NullableDate("dtBeginday1"));
    m_enday = grid.Add(QStringLiteral("结束日期"), grid.NullableDate("dtEnday1"));
    m_notes = grid.Add(QStringLiteral("备注"), grid.Memo("memNotes1"), true);
    m_name->setText(m_record.JobName);
    m_requirement->setPlainText(m_record.Requirement);
    m_inviteWay->setCurrentText(m_record.InviteWay);
    m_forDept->setText(m_record.ForDept);
    m_amount->setText(QString::number(m_record.Amount));
    m_confirmday->SetAsDate(m_record.Confirmday);
    m_beginday->SetAsDate(m_record.Beginday);
    m_enday->SetAsDate(m_record.Enday);
    m_notes->setPlainText(m_record.Notes);
    layout->addWidget(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QList<QPushButton*> row = AddButtonRow(buttons, this,
                                                 {{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                                                  {QStringLiteral("取消"), QStringLiteral("btnCancel1")}});
    layout->addLayout(buttons);
    ConnectGuarded(row[0], &QPushButton::clicked, this, [this] { Confirm(); });
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 520);
}

void TZpjobEditFrm::Confirm()
{
    if (m_name->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("岗位名称必须填写"));
        m_name->setFocus();
        return;
    }
    if (m_requirement->toPlainText().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("岗位要求必须填写"));
        m_requirement->setFocus();
        return;
    }
    if (!m_onSave)
        return;
    RZpjob edited = m_record;
    edited.JobName = m_name->text().trimmed();
    edited.Requirement = m_requirement->toPlainText();
    edited.InviteWay = m_inviteWay->currentText();
    edited.ForDept = m_forDept->text();
    edited.Amount = m_amount->text().toInt();
    edited.Confirmday = m_confirmday->AsDate();
    edited.Beginday = m_beginday->AsDate();
    edited.Enday = m_enday->AsDate();
    edited.Notes = m_notes->toPlainText();
    if (!m_onSave(edited))
        return;
    m_record = edited;
    accept();
}

bool EditJob(RZpjob& record, TZpjobEditFrm::SaveCallback onSave, QWidget* parent)
{
    CurrentOperator().CheckRight(36);
    return EditInDialog<TZpjobEditFrm>(record, std::move(onSave), parent);
}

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
    TRecordBinding<RZpjob>& bind = m_binding;
    m_name = grid.Add(QStringLiteral("岗位名称"), grid.Text("edtJobName1", "JobName"));
    bind.BindTrimmed(m_name, &RZpjob::JobName);
    m_requirement = grid.Add(QStringLiteral("岗位要求"), grid.Memo("memRequirement1"), true);
    bind.Bind(m_requirement, &RZpjob::Requirement);
    bind.Bind(grid.Add(QStringLiteral("招聘渠道"), grid.Choice("cbInviteWay1", TZpjobSet::InviteWays(), "InviteWay")),
              &RZpjob::InviteWay);
    bind.Bind(grid.Add(QStringLiteral("需求部门"), grid.Text("edtForDept1", "ForDept")), &RZpjob::ForDept);
    m_amount = grid.Add(QStringLiteral("需求数量"), grid.Line("edtAmount1", 9));
    m_amount->setValidator(new QIntValidator(0, 999999999, m_amount));
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bind.Bind(grid.Add(QStringLiteral("确立日期"), grid.NullableDate("dtConfirmday1")), &RZpjob::Confirmday);
    bind.Bind(grid.Add(QStringLiteral("开始日期"), grid.NullableDate("dtBeginday1")), &RZpjob::Beginday);
    bind.Bind(grid.Add(QStringLiteral("结束日期"), grid.NullableDate("dtEnday1")), &RZpjob::Enday);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Memo("memNotes1"), true), &RZpjob::Notes);
    bind.ToControls(m_record);
    // The count reads what its validator let through, an empty box as 0.
    m_amount->setText(QString::number(m_record.Amount));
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
    m_binding.ToRecord(edited);
    edited.Amount = m_amount->text().toInt();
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

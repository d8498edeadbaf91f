#include "hr/forms/TRewardEditFrm.h"

#include "hr/forms/TRewardListFrm.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TRewardEditFrm::TRewardEditFrm(const RReward& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("RewardEditFrm"), 16, 17}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("奖惩"));
    TFormGrid grid(FieldArea());
    m_code = grid.Line("edtCode1", 0, true);
    m_name = grid.Line("edtName1", 0, true);
    m_grantDate = new TqmDateTimePicker(FieldArea());
    m_grantDate->setObjectName(QStringLiteral("dtGrantDate1"));
    m_title = grid.Choice("cbTitle1", PickLists().ChoicesByIndex(TPickListSet::RewardKinds), 10);
    m_reasons = grid.Line("edtReasons1", 150);
    m_contents = grid.Memo("memContents1");
    m_sanctionman = grid.Choice("cbSanctionman1", PickLists().ChoicesByIndex(TPickListSet::Approvers), 30);
    m_dept = grid.Line("edtSanctionDept1", 50);
    auto* deptRow = new QWidget(FieldArea());
    auto* deptLayout = new QHBoxLayout(deptRow);
    deptLayout->setContentsMargins(0, 0, 0, 0);
    m_dept->setParent(deptRow);
    deptLayout->addWidget(m_dept, 1);
    auto* pickDept = new QPushButton(QStringLiteral("..."), deptRow);
    pickDept->setObjectName(QStringLiteral("btnDept1"));
    pickDept->setFixedWidth(28);
    deptLayout->addWidget(pickDept);
    ConnectGuarded(pickDept, &QPushButton::clicked, this, [this] { PickDept(); });
    m_cancelDate = new TqmNullableDateEdit(FieldArea());
    m_cancelDate->setObjectName(QStringLiteral("dtCancelDate1"));
    m_cancelReason = grid.Line("edtCancelReason1", 150);
    m_notes = grid.Line("edtNotes1", 250);

    grid.Add(QStringLiteral("工号"), m_code);
    grid.Add(QStringLiteral("职员"), m_name);
    grid.Add(QStringLiteral("奖惩日期"), m_grantDate);
    grid.Add(QStringLiteral("奖惩类别"), m_title);
    grid.Add(QStringLiteral("奖惩原因"), m_reasons, true);
    grid.Add(QStringLiteral("奖惩内容"), m_contents, true);
    grid.Add(QStringLiteral("批准人"), m_sanctionman);
    grid.Add(QStringLiteral("批准部门"), deptRow);
    grid.Add(QStringLiteral("撤消日期"), m_cancelDate);
    grid.Add(QStringLiteral("撤消原因"), m_cancelReason);
    grid.Add(QStringLiteral("备注"), m_notes, true);
    AddRequired(m_title, QStringLiteral("奖惩类别必须填写"));
    AddRequired(m_reasons, QStringLiteral("原因必须填写"));
    Start();
}

void TRewardEditFrm::RecordToControls()
{
    m_code->setText(m_record.EmpCode);
    m_name->setText(m_record.EmpName);
    m_grantDate->SetAsDate(m_record.GrantDate);
    m_title->setCurrentText(m_record.Title);
    m_reasons->setText(m_record.Reasons);
    m_contents->setPlainText(m_record.Contents);
    m_sanctionman->setCurrentText(m_record.Sanctionman);
    m_dept->setText(m_record.SanctionDept);
    m_cancelDate->SetAsDate(m_record.CancelDate);
    m_cancelReason->setText(m_record.CancelReason);
    m_notes->setText(m_record.Notes);
}

void TRewardEditFrm::ControlsToRecord()
{
    m_record.GrantDate = m_grantDate->AsDate();
    m_record.Title = m_title->currentText();
    m_record.Reasons = m_reasons->text();
    m_record.Contents = m_contents->toPlainText();
    m_record.Sanctionman = m_sanctionman->currentText();
    m_record.SanctionDept = m_dept->text();
    m_record.CancelDate = m_cancelDate->AsDate();
    m_record.CancelReason = m_cancelReason->text();
    m_record.Notes = m_notes->text();
}

QString TRewardEditFrm::RecordCaption() const
{
    return QStringLiteral("奖惩:%1").arg(m_record.EmpName);
}

bool TRewardEditFrm::PrepareNewRecord()
{
    RReward fresh;
    if (!PickEmployeeInto(fresh, this))
        return false;
    fresh.GrantDate = QDate::currentDate();
    m_record = fresh;
    return true;
}

QString TRewardEditFrm::SavedMessage(bool wasNew) const
{
    return wasNew ? QStringLiteral("保存成功, %1已%2.").arg(m_record.EmpName, m_record.Title)
                  : QStringLiteral("保存成功, %1奖惩信息已修改.").arg(m_record.EmpName);
}

void TRewardEditFrm::OpenList()
{
    ShowModuleWindow<TRewardListFrm>();
}

void TRewardEditFrm::PickDept()
{
    PickDepartment(
        QString(),
        [this](const RDept& dept) {
            m_dept->setText(Departments().NameOf(dept.Code));
            return int(QDialog::Accepted);
        },
        this);
}

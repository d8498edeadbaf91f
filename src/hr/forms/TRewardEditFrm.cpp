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

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TRewardEditFrm::TRewardEditFrm(const RReward& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("RewardEditFrm"), 16, 17}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("奖惩"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("rewards"));
    m_code = grid.Add(QStringLiteral("工号"), grid.Line("edtCode1", 0, true));
    m_name = grid.Add(QStringLiteral("职员"), grid.Line("edtName1", 0, true));
    m_grantDate = grid.Add(QStringLiteral("奖惩日期"), grid.Date("dtGrantDate1"));
    m_title = grid.Add(QStringLiteral("奖惩类别"),
                       grid.Choice("cbTitle1", PickLists().ChoicesByIndex(TPickListSet::RewardKinds), "Title"));
    m_reasons = grid.Add(QStringLiteral("奖惩原因"), grid.Text("edtReasons1", "Reasons"), true);
    m_contents = grid.Add(QStringLiteral("奖惩内容"), grid.Memo("memContents1"), true);
    m_sanctionman =
        grid.Add(QStringLiteral("批准人"),
                 grid.Choice("cbSanctionman1", PickLists().ChoicesByIndex(TPickListSet::Approvers), "Sanctionman"));
    m_dept = grid.Text("edtSanctionDept1", "SanctionDept");
    QPushButton* pickDept = grid.AddWithButton(QStringLiteral("批准部门"), m_dept, "btnDept1");
    ConnectGuarded(pickDept, &QPushButton::clicked, this, [this] { PickDept(); });
    m_cancelDate = grid.Add(QStringLiteral("撤消日期"), grid.NullableDate("dtCancelDate1"));
    m_cancelReason = grid.Add(QStringLiteral("撤消原因"), grid.Text("edtCancelReason1", "CancelReason"));
    m_notes = grid.Add(QStringLiteral("备注"), grid.Text("edtNotes1", "Notes"), true);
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

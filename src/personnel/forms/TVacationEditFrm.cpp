#include "personnel/forms/TVacationEditFrm.h"

#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TVacationListFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QDialog>

TVacationEditFrm::TVacationEditFrm(const RVacation& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("VacationEditFrm"), 25, 26}, record, std::move(list), parent)
{
    TFormGrid f(FieldArea(), 3, QStringLiteral("vacation"));
    m_code = f.Add(QStringLiteral("档案号"), f.ReadOnly("edtEmpCode1"));
    m_name = f.Add(QStringLiteral("姓名"), f.ReadOnly("edtEmpName1"));
    m_appdate = f.Add(QStringLiteral("申请日期"), f.Date("edtAppdate1"));
    m_type = f.Add(QStringLiteral("休假类型"), f.PickList("edtVactype1", QStringLiteral("休假类型"), "Typ"));
    m_begin = f.Add(QStringLiteral("开始日期"), f.Date("edtBeginDate1"));
    m_end = f.Add(QStringLiteral("截止日期"), f.Date("edtEndDate1"));
    m_sanctionman =
        f.Add(QStringLiteral("批准人"), f.PickList("edtSanctionman1", QStringLiteral("批准人"), "Sanctionman"));
    m_termdate = f.Add(QStringLiteral("销假日期"), f.NullableDate("edtTermdate1"));
    m_remarks = f.Add(QStringLiteral("休假描述"), f.Memo("edtRemarks1"), true);
    AddRequired(m_type, QStringLiteral("休假类别必须填写"));
    Start();
}

void TVacationEditFrm::LoadEmployee(const REmployee& employee, const REmpjoin& employment)
{
    m_picked = {employee, employment};
    NewRecord();
}

void TVacationEditFrm::RecordToControls()
{
    m_code->setText(m_record.EmpCode);
    m_name->setText(m_record.EmpName);
    m_appdate->SetAsDate(m_record.Appdate);
    m_type->setCurrentText(m_record.Typ);
    m_begin->SetAsDate(m_record.Bgndate);
    m_end->SetAsDate(m_record.Endate);
    m_sanctionman->setCurrentText(m_record.Sanctionman);
    m_termdate->SetAsDate(m_record.Termdate);
    m_remarks->setPlainText(m_record.Remarks);
}

void TVacationEditFrm::ControlsToRecord()
{
    m_record.Appdate = m_appdate->date();
    m_record.Typ = m_type->currentText().trimmed();
    m_record.Bgndate = m_begin->date();
    m_record.Endate = m_end->date();
    m_record.Sanctionman = m_sanctionman->currentText().trimmed();
    m_record.Termdate = m_termdate->AsDate();
    m_record.Remarks = m_remarks->toPlainText();
}

QString TVacationEditFrm::RecordCaption() const
{
    return QStringLiteral("休假:%1").arg(m_record.EmpName);
}

bool TVacationEditFrm::PrepareNewRecord()
{
    if (!m_picked) {
        PickEmployee(
            [this](const REmployee& e, const REmpjoin& j) {
                m_picked = {e, j};
                return int(QDialog::Accepted);
            },
            this);
        if (!m_picked)
            return false;
    }
    const auto [employee, employment] = *m_picked;
    m_picked.reset();
    m_record = RVacation{};
    m_record.EmpId = employee.Id;
    m_record.EmpCode = employment.Code;
    m_record.EmpName = employee.Name;
    const QDate today = QDate::currentDate();
    m_record.Appdate = today;
    m_record.Bgndate = today;
    m_record.Endate = today;
    return true;
}

QString TVacationEditFrm::SavedMessage(bool wasNew) const
{
    return wasNew ? QStringLiteral("保存成功, %1已休假.").arg(m_record.EmpName)
                  : QStringLiteral("保存成功, %1休假信息已修改.").arg(m_record.EmpName);
}

void TVacationEditFrm::OpenList()
{
    ShowModuleWindow<TVacationListFrm>();
}

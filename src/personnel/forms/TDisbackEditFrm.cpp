#include "personnel/forms/TDisbackEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TDismanpickerFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString DateText(const QVariant& date)
{
    return date.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

REmpback Blank()
{
    REmpback record;
    record.Backdate = QDate::currentDate();
    return record;
}

// A new reinstatement of a departed employee: what he left as, and today.
REmpback NewReinstatement(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission)
{
    REmpback r = Blank();
    r.JoutId = dimission.Id;
    r.EmpId = employee.Id;
    r.EmpCode = employment.Code;
    r.EmpName = employee.Name;
    r.OutDeptId = employment.DutyDeptId;
    r.OutDeptPath = Departments().PathOf(employment.DutyDeptId);
    r.OutDuty = employment.DutyName;
    r.OutDutydate = employment.JoinDate;
    r.Disdate = dimission.Disdate;
    r.Distype = dimission.Distype;
    r.Disman = dimission.Disman;
    r.Dismarks = dimission.Dismarks;
    return r;
}

} // namespace

TDisbackEditFrm::ListOperations TDisbackEditFrm::OperationsOf(TEmpbackSet& store, QObject* listWindow)
{
    auto step = [&store](REmpback& r, bool forward) {
        const int before = store.DataSet().RecNo();
        if (!(forward ? store.Next(r) : store.Prior(r)))
            return false;
        return store.DataSet().RecNo() != before;
    };
    return {TListLink(listWindow, store.DataSet()), [&store](REmpback& r) { return store.Save(r); },
            [step](REmpback& r) { return step(r, false); }, [step](REmpback& r) { return step(r, true); },
            [&store](int joutId) { return store.Delete(joutId); }};
}

TDisbackEditFrm::TDisbackEditFrm(const REmpback& record, ListOperations list, QWidget* parent)
    : TEditFrm({QStringLiteral("DisbackEditFrm"), -1, -1}, parent), m_record(record), m_list(std::move(list))
{
    if (m_record.JoutId <= 0)
        m_record = Blank();
    TFormGrid f(FieldArea(), 3, QStringLiteral("empback"));
    m_code = f.Add(QStringLiteral("档案号"), f.ReadOnly("edtEmpCode1"));
    m_name = f.Add(QStringLiteral("姓名"), f.ReadOnly("edtEmpName1"));
    m_dutyDate = f.Add(QStringLiteral("入职日期"), f.ReadOnly("edtOutDutyDate1"));
    m_outDept = f.Add(QStringLiteral("离职部门"), f.ReadOnly("edtOutDept1"));
    m_outDuty = f.Add(QStringLiteral("离职职务"), f.ReadOnly("edtOutDuty1"));
    m_disdate = f.Add(QStringLiteral("离职日期"), f.ReadOnly("edtDisdate1"));
    m_distype = f.Add(QStringLiteral("离职原因"), f.ReadOnly("edtDistype1"));
    m_disman = f.Add(QStringLiteral("离职批准人"), f.ReadOnly("edtDisman1"));
    m_dismarks = f.Add(QStringLiteral("离职描述"), f.Memo("edtDismarks1"), true);
    m_dismarks->setReadOnly(true);
    m_dismarks->setMaximumHeight(70);
    m_backdate = f.Add(QStringLiteral("复职日期"), f.Date("edtBackDate1"));
    m_backDept = f.Line("edtBackDept1", 0, true);
    QPushButton* pick = f.AddWithButton(QStringLiteral("复职部门"), m_backDept, "btnBackDept1");
    pick->setAutoDefault(false);
    m_backDeptId = new QLineEdit(FieldArea());
    m_backDeptId->setObjectName(QStringLiteral("edtBackDeptId1"));
    m_backDeptId->hide();
    m_backDuty = f.Add(QStringLiteral("复职职务"), f.PickList("edtBackDuty1", QStringLiteral("职务"), "BackDuty"));
    m_backman = f.Add(QStringLiteral("复职批准"), f.PickList("edtBackman1", QStringLiteral("批准人"), "Backman"));
    m_backmarks = f.Add(QStringLiteral("复职描述"), f.Memo("edtBackmarks1"), true);
    ConnectGuarded(pick, &QPushButton::clicked, this, [this] { PickBackDepartment(); });
    AddRequired(m_backDeptId, QStringLiteral("复职部门必须填写"));
    AddRequired(m_backDuty, QStringLiteral("复职职务必须填写"));
    Start();
}

void TDisbackEditFrm::LoadDeparted(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission)
{
    m_picked = NewReinstatement(employee, employment, dimission);
    NewRecord();
}

void TDisbackEditFrm::PickBackDepartment()
{
    PickDepartment(
        m_backDeptId->text(),
        [this](const RDept& dept) {
            if (dept.Code.isEmpty())
                return 0;
            m_backDeptId->setText(dept.Code);
            m_backDept->setText(Departments().PathOf(dept.Code));
            return int(QDialog::Accepted);
        },
        this);
}

void TDisbackEditFrm::RecordToControls()
{
    const REmpback& r = m_record;
    m_code->setText(r.EmpCode);
    m_name->setText(r.EmpName);
    m_outDept->setText(r.OutDeptPath.isEmpty() ? Departments().PathOf(r.OutDeptId) : r.OutDeptPath);
    m_outDuty->setText(r.OutDuty);
    m_dutyDate->setText(DateText(r.OutDutydate));
    m_disdate->setText(DateText(r.Disdate));
    m_distype->setText(r.Distype);
    m_disman->setText(r.Disman);
    m_dismarks->setPlainText(r.Dismarks);
    m_backdate->SetAsDate(r.Backdate);
    m_backDeptId->setText(r.BackDeptId);
    m_backDept->setText(Departments().PathOf(r.BackDeptId));
    m_backDuty->setCurrentText(r.BackDuty);
    m_backman->setCurrentText(r.Backman);
    m_backmarks->setPlainText(r.Backmarks);
    FieldArea()->setEnabled(r.JoutId > 0);
}

void TDisbackEditFrm::ControlsToRecord()
{
    m_record.Backdate = m_backdate->date();
    m_record.BackDeptId = m_backDeptId->text();
    m_record.BackDeptPath = m_backDept->text();
    m_record.BackDuty = m_backDuty->currentText().trimmed();
    m_record.Backman = m_backman->currentText().trimmed();
    m_record.Backmarks = m_backmarks->toPlainText();
}

QString TDisbackEditFrm::RecordCaption() const
{
    return QStringLiteral("复职:%1").arg(m_record.EmpName);
}

bool TDisbackEditFrm::PrepareNewRecord()
{
    if (!m_picked) {
        PickDepartedEmployee(
            [this](const REmployee& e, const REmpjoin& j, const REmpjout& d) {
                m_picked = NewReinstatement(e, j, d);
                return int(QDialog::Accepted);
            },
            this);
        if (!m_picked)
            return false;
    }
    m_record = *m_picked;
    m_picked.reset();
    return true;
}

bool TDisbackEditFrm::StoreRecord()
{
    const bool listed = m_list.save && m_list.link.Holds(m_record.Stored ? m_record.JoutId : 0);
    return listed ? m_list.save(m_record) : TEmpbackSet::SaveRecord(m_record);
}

bool TDisbackEditFrm::LoadNeighbour(int direction)
{
    const bool listed = m_record.Stored && m_list.link.Holds(m_record.JoutId);
    if (direction == 1 && m_list.next && listed)
        return m_list.next(m_record);
    if (direction == 2 && m_list.prior && listed)
        return m_list.prior(m_record);
    REmpback found;
    if (!TEmpbackSet::Navigate(m_record.JoutId, direction, found))
        return false;
    m_record = found;
    return true;
}

bool TDisbackEditFrm::RemoveRecord()
{
    return m_list.remove && m_list.link.Holds(m_record.JoutId) ? m_list.remove(m_record.JoutId)
                                                               : TEmpbackSet::UndoReinstatement(m_record);
}

QString TDisbackEditFrm::SavedMessage(bool) const
{
    return QStringLiteral("操作成功, %1的复职信息已保存.").arg(m_name->text());
}

void TDisbackEditFrm::OpenList()
{
    ShowModuleWindow<TDisbackListFrm>()->RegisterNavWindow();
}

void TDisbackEditFrm::PrintRecord()
{
    TEmpbackSet::PrintById(m_record.JoutId);
}

void TDisbackEditFrm::ClearRecord()
{
    m_record = Blank();
}

QString TDisbackEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除吗? 这将使%1恢复离职状态.").arg(m_record.EmpName);
}

bool TDisbackEditFrm::CanRemoveRecord()
{
    return TEmpbackSet::CanDeleteReinstatement(m_record);
}

QString TDisbackEditFrm::RemoveFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}

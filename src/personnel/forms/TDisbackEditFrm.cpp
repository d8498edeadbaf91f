#include "personnel/forms/TDisbackEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TDismanpickerFrm.h"
#include "personnel/forms/TEventFields.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QDialog>
#include <QHBoxLayout>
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
    TEventFields f(FieldArea());
    m_code = f.ReadOnly(QStringLiteral("档案号"), "edtEmpCode1");
    m_name = f.ReadOnly(QStringLiteral("姓名"), "edtEmpName1");
    m_dutyDate = f.ReadOnly(QStringLiteral("入职日期"), "edtOutDutyDate1");
    m_outDept = f.ReadOnly(QStringLiteral("离职部门"), "edtOutDept1");
    m_outDuty = f.ReadOnly(QStringLiteral("离职职务"), "edtOutDuty1");
    m_disdate = f.ReadOnly(QStringLiteral("离职日期"), "edtDisdate1");
    m_distype = f.ReadOnly(QStringLiteral("离职原因"), "edtDistype1");
    m_disman = f.ReadOnly(QStringLiteral("离职批准人"), "edtDisman1");
    m_dismarks = f.Memo(QStringLiteral("离职描述"), "edtDismarks1");
    m_dismarks->setReadOnly(true);
    m_dismarks->setMaximumHeight(70);
    m_backdate = f.Date(QStringLiteral("复职日期"), "edtBackDate1");
    m_backDept = new TqmEdit(FieldArea());
    m_backDept->setObjectName(QStringLiteral("edtBackDept1"));
    m_backDept->setReadOnly(true);
    auto* pick = new QPushButton(QStringLiteral("..."), FieldArea());
    pick->setObjectName(QStringLiteral("btnBackDept1"));
    pick->setAutoDefault(false);
    pick->setFixedWidth(28);
    m_backDeptId = new QLineEdit(FieldArea());
    m_backDeptId->setObjectName(QStringLiteral("edtBackDeptId1"));
    m_backDeptId->hide();
    auto* host = new QWidget(FieldArea());
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_backDept, 1);
    row->addWidget(pick);
    f.Put(QStringLiteral("复职部门"), host, m_backDept);
    m_backDuty = f.Choice(QStringLiteral("复职职务"), "edtBackDuty1", QStringLiteral("职务"));
    m_backman = f.Choice(QStringLiteral("复职批准"), "edtBackman1", QStringLiteral("批准人"));
    m_backmarks = f.Memo(QStringLiteral("复职描述"), "edtBackmarks1");
    TEventFields::LimitTo(QStringLiteral("empback"), {{m_backDuty, "BackDuty"}, {m_backman, "Backman"}});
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

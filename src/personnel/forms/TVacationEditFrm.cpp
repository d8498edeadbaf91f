/*
 * Builds the vacation editor. Its fields sit in a three-column grid bound to RVacation members,
 * and a label recounts the days whenever either date changes. A new record starts from the picked
 * employee with today's dates. Before a save, other vacations of the same person in the same days
 * are listed, and the save goes ahead only if the user confirms.
 */
#include "personnel/forms/TVacationEditFrm.h"

#include "data/TMessageHandler.h"
#include "personnel/forms/TVacationListFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"

#include <QLabel>

TVacationEditFrm::TVacationEditFrm(const RVacation& record, ListOperations list, QWidget* parent)
    : TPersonEventEditFrm({QStringLiteral("VacationEditFrm"), 25, 26}, record, std::move(list), parent)
{
    TFormGrid f(FieldArea(), 3, QStringLiteral("vacation"));
    TRecordBinding<RVacation>& bind = m_binding;
    AddPersonBoxes(f);
    bind.Bind(f.Add(QStringLiteral("申请日期"), f.Date("edtAppdate1")), &RVacation::Appdate);
    TqmComboBox* type = f.Add(QStringLiteral("休假类型"), f.PickList("edtVactype1", QStringLiteral("休假类型"), "Typ"));
    bind.BindTrimmed(type, &RVacation::Typ);
    TqmDateTimePicker* from = f.Add(QStringLiteral("开始日期"), f.Date("edtBeginDate1"));
    TqmDateTimePicker* to = f.Add(QStringLiteral("截止日期"), f.Date("edtEndDate1"));
    bind.Bind(from, &RVacation::Bgndate);
    bind.Bind(to, &RVacation::Endate);
    // The length as the dates stand: every day and the days from Monday to Friday.
    auto* days = f.Add(QStringLiteral("天数"), new QLabel(FieldArea()));
    days->setObjectName(QStringLiteral("lblDays1"));
    auto showDays = [from, to, days] {
        // If the end comes before the start, a message is shown instead of counts.
        if (to->date() < from->date()) {
            days->setText(QStringLiteral("截止日期早于开始日期"));
            return;
        }
        days->setText(QStringLiteral("%1天, 其中工作日%2天")
                          .arg(TVacationSet::CalendarDays(from->date(), to->date()))
                          .arg(TVacationSet::WorkingDays(from->date(), to->date())));
    };
    // The label follows only date changes, so it shows the dates as edited, not as saved.
    ConnectGuarded(from, &QDateTimeEdit::dateChanged, this, showDays);
    ConnectGuarded(to, &QDateTimeEdit::dateChanged, this, showDays);
    bind.BindTrimmed(
        f.Add(QStringLiteral("批准人"), f.PickList("edtSanctionman1", QStringLiteral("批准人"), "Sanctionman")),
        &RVacation::Sanctionman);
    bind.Bind(f.Add(QStringLiteral("销假日期"), f.NullableDate("edtTermdate1")), &RVacation::Termdate);
    bind.Bind(f.Add(QStringLiteral("休假描述"), f.Memo("edtRemarks1"), true), &RVacation::Remarks);
    // A save needs a leave type; this message is shown when the type is empty.
    AddRequired(type, QStringLiteral("休假类别必须填写"));
    Start();
}

QString TVacationEditFrm::RecordCaption() const
{
    return QStringLiteral("休假:%1").arg(m_record.EmpName);
}

bool TVacationEditFrm::PrepareNewRecord()
{
    // If no employee is started, no new record is prepared.
    if (!StartForEmployee())
        return false;
    // A single currentDate() call keeps the three dates equal, even across midnight.
    const QDate today = QDate::currentDate();
    m_record.Appdate = today;
    m_record.Bgndate = today;
    m_record.Endate = today;
    return true;
}

bool TVacationEditFrm::ConfirmSave()
{
    // If no other vacation overlaps, the save goes ahead without a question; otherwise each
    // overlap is listed on its own line, and the save needs confirmation.
    const QStringList others = TVacationSet::Overlapping(m_record);
    return others.isEmpty() || MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                                         QStringLiteral("%1在这段时间已有休假:\n%2\n仍要保存吗?")
                                                             .arg(m_record.EmpName, others.join(QLatin1Char('\n'))));
}

QString TVacationEditFrm::SavedMessage(bool wasNew) const
{
    return wasNew ? QStringLiteral("保存成功, %1已休假.").arg(m_record.EmpName)
                  : QStringLiteral("保存成功, %1休假信息已修改.").arg(m_record.EmpName);
}

void TVacationEditFrm::OpenList()
{
    // The vacation list opens as a module window.
    ShowModuleWindow<TVacationListFrm>();
}

/*
 * Describes the vacation table's columns and adds the checks and day counts the vacation forms
 * use. Save refuses a reversed period and then passes the record to TEntitySet::Save. CalendarDays
 * and WorkingDays count spans with both ends included. Overlapping queries the same person's other
 * vacations that share at least one day with a record.
 */
#include "personnel/TVacationSet.h"

#include <QSqlQuery>

// Built once, as a function-local static, on the first call and returned by reference after that;
// the columns chain in the order given, each with its caption.
const TRecordDef<RVacation>& TVacationSet::Definition()
{
    using T = TColumnType;
    using R = RVacation;
    static const TRecordDef<R> def = TRecordDef<R>("vacation")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Person()
                                         .Col("Appdate", T::Date, &R::Appdate, "申请日期")
                                         .Text("Typ", 20, &R::Typ, "休假类型")
                                         .Col("Bgndate", T::Date, &R::Bgndate, "开始日期")
                                         .Col("Endate", T::Date, &R::Endate, "截止日期")
                                         .Text("Sanctionman", 30, &R::Sanctionman, "批准人")
                                         .Col("Remarks", T::Memo, &R::Remarks, "备注")
                                         .Col("Termdate", T::Date, &R::Termdate, "销假日期");
    return def;
}

bool TVacationSet::Save(RVacation& record)
{
    const QDate from = record.Bgndate.toDate();
    const QDate to = record.Endate.toDate();
    // Only two valid dates are compared, so a vacation with no end, or one that starts and ends on
    // the same day, passes.
    if (from.isValid() && to.isValid() && to < from)
        throw TQmError(QStringLiteral("截止日期不能早于开始日期"));
    return TEntitySet::Save(record);
}

int TVacationSet::CalendarDays(const QDate& from, const QDate& to)
{
    // Both ends count: the same day gives 1, and Monday to Friday gives 5. An invalid date or an
    // end before the start gives 0.
    return from.isValid() && to.isValid() && to >= from ? int(from.daysTo(to)) + 1 : 0;
}

// Each whole week holds five weekdays; the leftover days are walked one by one with Qt's
// dayOfWeek, where 1 to 5 are Monday to Friday. Friday to the next Monday is 4 days with no whole
// week, and it counts Friday and Monday: 2.
int TVacationSet::WorkingDays(const QDate& from, const QDate& to)
{
    const int days = CalendarDays(from, to);
    const int weeks = days / 7; // whole weeks hold five working days each
    int working = weeks * 5;
    for (QDate d = from.addDays(weeks * 7); d.isValid() && d <= to; d = d.addDays(1))
        working += d.dayOfWeek() <= 5 ? 1 : 0;
    return working;
}

QStringList TVacationSet::Overlapping(const RVacation& record, TDatabase& db)
{
    QStringList found;
    const QDate from = record.Bgndate.toDate();
    const QDate to = record.Endate.toDate();
    // Without a start date or a person there is nothing to compare, so the list comes back empty.
    if (!from.isValid() || record.EmpId <= 0)
        return found;
    // A vacation without an end lasts on; one that ends before this starts, or starts after
    // this ends, does not meet it.
    QSqlQuery q = db.OpenQuery(
        QStringLiteral("select Bgndate, Endate, Typ from vacation where EmpId=:EmpId and Id<>:Id and Bgndate is not "
                       "null and (Endate is null or Endate>=:From)%1 order by Bgndate")
            .arg(to.isValid() ? QStringLiteral(" and Bgndate<=:To") : QString()),
        TDBParameters{DBParam("EmpId", record.EmpId), DBParam("Id", record.Id), DBParam("From", from)}
            << (to.isValid() ? TDBParameters{DBParam("To", to)} : TDBParameters{}));
    while (q.next())
        found << QStringLiteral("%1 至 %2 %3")
                     .arg(q.value(0).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                          q.value(1).isNull() ? QStringLiteral("(未定)")
                                              : q.value(1).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                          q.value(2).toString())
                     .trimmed();
    return found;
}

#pragma once

#include "data/TEntitySet.h"
#include "personnel/RVacation.h"

// The vacations joined with their employees; the closing date is stored like every other
// column.
class TVacationSet : public TEntitySet<TVacationSet, RVacation>
{
public:
    static const TRecordDef<RVacation>& Definition();

    int ReportGroup() const override { return 12; }
    QString BaseSql() const override { return PersonRowsSql("vacation", "v"); }
    QString KeyExpression() const override { return QStringLiteral("v.Id"); }

    // Refuses a vacation that ends before it starts ("截止日期不能早于开始日期"), then saves.
    bool Save(RVacation& record);

    // The days from start to end, both counted: every day, and the days from Monday to Friday.
    static int CalendarDays(const QDate& from, const QDate& to);
    static int WorkingDays(const QDate& from, const QDate& to);
    // The person's other vacations whose days meet this one's, each as "开始 至 截止 类型".
    static QStringList Overlapping(const RVacation& record, TDatabase& db = AppDatabase());
};

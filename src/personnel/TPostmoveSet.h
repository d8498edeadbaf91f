#pragma once

#include "data/TEntitySet.h"
#include "personnel/RPostmove.h"

// The post moves joined with their employees. Saving a move also sets the employee's
// current department, post and post date (empjoin) from the employee's latest move (by
// move date, then key), in the same transaction; deleting a move leaves empjoin as it is.
class TPostmoveSet : public TEntitySet<TPostmoveSet, RPostmove>
{
public:
    static const TRecordDef<RPostmove>& Definition();

    int ReportGroup() const override { return 11; }
    QString BaseSql() const override { return PersonRowsSql("postmove", "p"); }
    QString KeyExpression() const override { return QStringLiteral("p.Id"); }

    // The move and the employee's current post in one transaction. A move of a person
    // without an employment row is refused ("更新empjoin失败, 没有返回成功的标志.") and writes nothing.
    bool Save(RPostmove& record);
};

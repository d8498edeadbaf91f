#include "reports/TRepSet.h"

TRepSet::TRepSet()
{
    IdField = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    TitleField = AddField(TFieldKind::WideString, QStringLiteral("Title"), 100, true, QStringLiteral("标题"));
}

int TRepSet::OpenGroup(int group)
{
    return OpenSql(QStringLiteral("select Id,Title from report where GrpId=:GroupId order by Title"),
                   {DBParam(QStringLiteral("GroupId"), group)});
}

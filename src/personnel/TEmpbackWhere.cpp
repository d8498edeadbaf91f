#include "personnel/TEmpbackWhere.h"

#include "data/TDatabase.h"

TEmpbackWhere::TEmpbackWhere()
{
    AddField(TFieldKind::Date, QStringLiteral("BackDate1"));
    AddField(TFieldKind::Date, QStringLiteral("BackDate2"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Backman"), 50, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Backmarks"), 50, true);
    Reset();
}

QString TEmpbackWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .DateFrom(QStringLiteral("jb.BackDate"), Date(QStringLiteral("BackDate1")))
        .DateTo(QStringLiteral("jb.BackDate"), Date(QStringLiteral("BackDate2")))
        .Equals(QStringLiteral("jb.Backman"), Text(QStringLiteral("Backman")))
        .Contains(QStringLiteral("jb.Backmarks"), Text(QStringLiteral("Backmarks")))
        .Text();
}

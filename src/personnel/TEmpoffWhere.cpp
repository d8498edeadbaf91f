/*
 * Holds the criteria for dimissions and turns them into where text on the empjout columns of a
 * given alias. The constructor declares an employee key, two date bounds and three texts with
 * their sizes, then resets them. ConditionsOn passes each value to TWhereBuilder, which decides
 * how each value becomes a condition.
 */
#include "personnel/TEmpoffWhere.h"

#include "data/TDatabase.h"

TEmpoffWhere::TEmpoffWhere()
{
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"));
    AddField(TFieldKind::Date, QStringLiteral("DisDate1"));
    AddField(TFieldKind::Date, QStringLiteral("DisDate2"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("DisType"), 20, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Dismarks"), 250, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Disman"), 20, true);
    // Reset runs after all fields exist, so it covers every criterion.
    Reset();
}

QString TEmpoffWhere::ConditionsOn(const TDatabase& db, const QString& alias) const
{
    // With alias d, each column becomes for instance d.DisType.
    const QString a = alias + QLatin1Char('.');
    return TWhereBuilder(db)
        .KeyEquals(a + QStringLiteral("EmpId"), Value(QStringLiteral("EmpId")))
        .Equals(a + QStringLiteral("DisType"), Text(QStringLiteral("DisType")))
        .DateFrom(a + QStringLiteral("DisDate"), Date(QStringLiteral("DisDate1")))
        .DateTo(a + QStringLiteral("DisDate"), Date(QStringLiteral("DisDate2")))
        .Contains(a + QStringLiteral("Dismarks"), Text(QStringLiteral("Dismarks")))
        .Equals(a + QStringLiteral("Disman"), Text(QStringLiteral("Disman")))
        .Text();
}

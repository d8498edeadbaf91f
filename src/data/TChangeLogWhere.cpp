/*
 * Declares the six change-log criteria as fields of the criteria row and turns the set ones into
 * condition text through a TWhereBuilder. It also supplies the one date parameter that the
 * end-of-period condition names. Conditions and Parameters must agree on whether At2 holds a valid
 * date, because the text names :AtEnd only then and Parameters binds it only then.
 */
#include "data/TChangeLogWhere.h"

#include "data/TWhereBuilder.h"

TChangeLogWhere::TChangeLogWhere()
{
    AddFieldDef(TFieldKind::Date, QStringLiteral("At1"), 0, true, QStringLiteral("从"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("At2"), 0, true, QStringLiteral("到"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("LoginId"), 50, true, QStringLiteral("操作员"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Person"), 50, true, QStringLiteral("职员"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("TableName"), 64, true, QStringLiteral("数据表"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Operation"), 10, true, QStringLiteral("操作"));
    Reset();
}

QString TChangeLogWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder where(db);
    where.DateFrom(QStringLiteral("At"), Date(QStringLiteral("At1")))
        .Equals(QStringLiteral("LoginId"), Text(QStringLiteral("LoginId")))
        .Equals(QStringLiteral("TableName"), Text(QStringLiteral("TableName")))
        .Equals(QStringLiteral("Operation"), Text(QStringLiteral("Operation")));
    // The last day counts whole: the times of that day are after its date.
    if (Date(QStringLiteral("At2")).toDate().isValid())
        where.Raw(QStringLiteral("At<:AtEnd"));
    // Trimmed, so a person of spaces only adds no condition; the same text is matched exactly
    // against the file number and as a like pattern against the name.
    const QString person = Text(QStringLiteral("Person")).trimmed();
    if (!person.isEmpty())
        where.Raw(QStringLiteral("(EmpCode=%1 or EmpName like %2)")
                      .arg(db.TextLiteral(person), where.LikeLiteral(person, true, true)));
    return where.Text();
}

TDBParameters TChangeLogWhere::Parameters() const
{
    const QDate last = Date(QStringLiteral("At2")).toDate();
    if (!last.isValid())
        return {};
    // The day after the last one, at midnight, so At<:AtEnd keeps every time of the last day: a
    // last day D binds D+1 at 00:00.
    return {DBParam("AtEnd", QDateTime(last.addDays(1), QTime(0, 0)))};
}

#include "hr/TTrainWhere.h"

#include "data/TWhereBuilder.h"

TTrainWhere::TTrainWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("TrnId"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("TrnEmpid"), 0, true);
    for (const char* name : {"TrnEmpname", "TrnEmpdept", "TrnCourse", "TrnOrgan", "TrnGrade", "TrnComment", "TrnNotes"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    AddFieldDef(TFieldKind::Float, QStringLiteral("TrnPoint1"), 0, true);
    AddFieldDef(TFieldKind::Float, QStringLiteral("TrnPoint2"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("TrnLogdate1"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("TrnLogdate2"), 0, true);
    Reset();
}

QString TTrainWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("v.TrnId"), Value(QStringLiteral("TrnId")))
        .KeyEquals(QStringLiteral("v.TrnEmpid"), Value(QStringLiteral("TrnEmpid")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("TrnEmpname")))
        .Contains(QStringLiteral("v.TrnEmpdept"), Text(QStringLiteral("TrnEmpdept")))
        .Contains(QStringLiteral("v.TrnCourse"), Text(QStringLiteral("TrnCourse")))
        .Contains(QStringLiteral("v.TrnOrgan"), Text(QStringLiteral("TrnOrgan")))
        .NumberFrom(QStringLiteral("v.TrnPoint"), Value(QStringLiteral("TrnPoint1")))
        .NumberTo(QStringLiteral("v.TrnPoint"), Value(QStringLiteral("TrnPoint2")))
        .Equals(QStringLiteral("v.TrnGrade"), Text(QStringLiteral("TrnGrade")))
        .Contains(QStringLiteral("v.TrnComment"), Text(QStringLiteral("TrnComment")))
        .Contains(QStringLiteral("v.TrnNotes"), Text(QStringLiteral("TrnNotes")))
        .DateFrom(QStringLiteral("v.TrnLogdate"), Date(QStringLiteral("TrnLogdate1")))
        .DateTo(QStringLiteral("v.TrnLogdate"), Date(QStringLiteral("TrnLogdate2")))
        .Text();
}

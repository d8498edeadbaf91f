#include "hr/TZpapplyWhere.h"

#include "data/TWhereBuilder.h"

TZpapplyWhere::TZpapplyWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("EmpId"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("JobId"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("JobName"), 50, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Faceday1"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Faceday2"), 0, true);
    for (const char* name : {"Faceman", "FaceContent", "FaceResult", "Checkman"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Checkday1"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Checkday2"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("CheckWords"), 50, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Notes"), 50, true);
    Reset();
}

QString TZpapplyWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("Zpapply.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .KeyEquals(QStringLiteral("Zpapply.JobId"), Value(QStringLiteral("JobId")))
        .Contains(QStringLiteral("zj.JobName"), Text(QStringLiteral("JobName")))
        .DateFrom(QStringLiteral("Zpapply.Faceday"), Date(QStringLiteral("Faceday1")))
        .DateTo(QStringLiteral("Zpapply.Faceday"), Date(QStringLiteral("Faceday2")))
        .Equals(QStringLiteral("Zpapply.Faceman"), Text(QStringLiteral("Faceman")))
        .Contains(QStringLiteral("Zpapply.FaceContent"), Text(QStringLiteral("FaceContent")))
        .Contains(QStringLiteral("Zpapply.FaceResult"), Text(QStringLiteral("FaceResult")))
        .Equals(QStringLiteral("Zpapply.Checkman"), Text(QStringLiteral("Checkman")))
        .DateFrom(QStringLiteral("Zpapply.Checkday"), Date(QStringLiteral("Checkday1")))
        .DateTo(QStringLiteral("Zpapply.Checkday"), Date(QStringLiteral("Checkday2")))
        .Contains(QStringLiteral("Zpapply.CheckWords"), Text(QStringLiteral("CheckWords")))
        .Contains(QStringLiteral("Zpapply.Notes"), Text(QStringLiteral("Notes")))
        .Text();
}

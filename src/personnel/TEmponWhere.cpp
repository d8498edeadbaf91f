#include "personnel/TEmponWhere.h"

#include "data/TDatabase.h"

TEmponWhere::TEmponWhere()
{
    const auto integer = TFieldKind::Integer;
    const auto text = TFieldKind::WideString;
    const auto date = TFieldKind::Date;
    const QList<QPair<QString, TFieldKind>> fields{
        {"Age1", integer},       {"Age2", integer},       {"BirthMonth", integer}, {"BirthDay", integer},
        {"DeptId", text},        {"Code", text},          {"Name", text},          {"WorkAge1", integer},
        {"WorkAge2", integer},   {"Duty", text},          {"Diploma", text},       {"Sex", text},
        {"Folk", text},          {"Tel", text},           {"School", text},        {"Marry", text},
        {"Native", text},        {"IdCode", text},        {"ComeFrom", text},      {"EmployType", text},
        {"Party", text},         {"Status", text},        {"Keyword", text},       {"Milivice", text},
        {"Stature1", integer},   {"Stature2", integer},   {"Bloodtype", text},     {"Religion", text},
        {"GraduateDate1", date}, {"GraduateDate2", date}, {"Degree", text},        {"JobTitle", text},
        {"Joindate1", date},     {"Joindate2", date},     {"BankId", text},        {"YangBaoId", text},
        {"YiBaoId", text},
    };
    for (const auto& [name, kind] : fields)
        AddField(kind, name);
    Reset();
}

QString TEmponWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder w(db);
    w.IntFrom(db.AgeExpression(QStringLiteral("Birthday")), Value(QStringLiteral("Age1")))
        .IntTo(db.AgeExpression(QStringLiteral("Birthday")), Value(QStringLiteral("Age2")))
        .KeyEquals(QStringLiteral("month(Birthday)"), Value(QStringLiteral("BirthMonth")))
        .KeyEquals(QStringLiteral("day(Birthday)"), Value(QStringLiteral("BirthDay")))
        .StartsWith(QStringLiteral("DutyDeptId"), Text(QStringLiteral("DeptId")))
        .Contains(QStringLiteral("Code"), Text(QStringLiteral("Code")));
    const QString name = Text(QStringLiteral("Name"));
    if (!name.isEmpty())
        w.Raw(QStringLiteral("(Name like %1 or NickName like %1)").arg(w.LikeLiteral(name, true, true)));
    w.IntFrom(db.AgeExpression(QStringLiteral("JoinDate")), Value(QStringLiteral("WorkAge1")))
        .IntTo(db.AgeExpression(QStringLiteral("JoinDate")), Value(QStringLiteral("WorkAge2")))
        .Equals(QStringLiteral("DutyName"), Text(QStringLiteral("Duty")))
        .Equals(QStringLiteral("Diploma"), Text(QStringLiteral("Diploma")))
        .Equals(QStringLiteral("Sex"), Text(QStringLiteral("Sex")))
        .Contains(QStringLiteral("Tel"), Text(QStringLiteral("Tel")))
        .Equals(QStringLiteral("Folk"), Text(QStringLiteral("Folk")))
        .Contains(QStringLiteral("Native"), Text(QStringLiteral("Native")))
        .Contains(QStringLiteral("School"), Text(QStringLiteral("School")))
        .Contains(QStringLiteral("IdCode"), Text(QStringLiteral("IdCode")))
        .Equals(QStringLiteral("JobTitle"), Text(QStringLiteral("JobTitle")))
        .Equals(QStringLiteral("IsMry"), Text(QStringLiteral("Marry")))
        .Equals(QStringLiteral("ComeFrom"), Text(QStringLiteral("ComeFrom")))
        .Equals(QStringLiteral("EmployType"), Text(QStringLiteral("EmployType")))
        .Equals(QStringLiteral("Party"), Text(QStringLiteral("Party")))
        .Equals(QStringLiteral("Degree"), Text(QStringLiteral("Degree")))
        // Status and Keyword: no window sets them and no column holds a status; no condition.
        .Equals(QStringLiteral("Milivice"), Text(QStringLiteral("Milivice")))
        .IntFrom(QStringLiteral("Stature"), Value(QStringLiteral("Stature1")))
        .IntTo(QStringLiteral("Stature"), Value(QStringLiteral("Stature2")))
        .Equals(QStringLiteral("Bloodtype"), Text(QStringLiteral("Bloodtype")))
        .Equals(QStringLiteral("Religion"), Text(QStringLiteral("Religion")))
        .DateFrom(QStringLiteral("GraduateDate"), Date(QStringLiteral("GraduateDate1")))
        .DateTo(QStringLiteral("GraduateDate"), Date(QStringLiteral("GraduateDate2")))
        .DateFrom(QStringLiteral("Joindate"), Date(QStringLiteral("Joindate1")))
        .DateTo(QStringLiteral("Joindate"), Date(QStringLiteral("Joindate2")))
        .Contains(QStringLiteral("BankId"), Text(QStringLiteral("BankId")))
        .Contains(QStringLiteral("YangBaoId"), Text(QStringLiteral("YangBaoId")))
        .Contains(QStringLiteral("YiBaoId"), Text(QStringLiteral("YiBaoId")));
    return w.Text();
}

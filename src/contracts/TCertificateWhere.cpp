#include "contracts/TCertificateWhere.h"

#include "contracts/TExpiryHint.h"
#include "data/TWhereBuilder.h"
#include "settings/TKeyValue2.h"

TCertificateWhere::TCertificateWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("EmpId"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("CertCode"), 50, true, QStringLiteral("证照号码"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("CertName"), 50, true, QStringLiteral("证照名称"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("CertOrgan"), 50, true, QStringLiteral("发放机关"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("ValidateFrom1"), 0, true, QStringLiteral("生效日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("ValidateFrom2"), 0, true, QStringLiteral("至"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("ValidateTo1"), 0, true, QStringLiteral("失效日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("ValidateTo2"), 0, true, QStringLiteral("至"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Notes"), 50, true, QStringLiteral("备注"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ValidHint"), 50, true, QStringLiteral("有效期"));
    Reset();
}

QString TCertificateWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder w(db);
    w.KeyEquals(QStringLiteral("certificates.Id"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("certificates.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .Contains(QStringLiteral("CertCode"), Text(QStringLiteral("CertCode")))
        .Contains(QStringLiteral("CertName"), Text(QStringLiteral("CertName")))
        .Contains(QStringLiteral("CertOrgan"), Text(QStringLiteral("CertOrgan")))
        .DateFrom(QStringLiteral("ValidateFrom"), Date(QStringLiteral("ValidateFrom1")))
        .DateTo(QStringLiteral("ValidateFrom"), Date(QStringLiteral("ValidateFrom2")))
        .DateFrom(QStringLiteral("ValidateTo"), Date(QStringLiteral("ValidateTo1")))
        .DateTo(QStringLiteral("ValidateTo"), Date(QStringLiteral("ValidateTo2")))
        .Contains(QStringLiteral("certificates.Notes"), Text(QStringLiteral("Notes")));
    if (const QString expiry =
            TExpiryHint::Condition(QStringLiteral("certificates.ValidateTo"), Text(QStringLiteral("ValidHint")));
        !expiry.isEmpty())
        w.Raw(expiry);
    return w.Text();
}

TDBParameters TCertificateWhere::Parameters() const
{
    const QString hint = Text(QStringLiteral("ValidHint"));
    return TExpiryHint::Parameters(hint, hint == QStringLiteral("提醒") ? AppSettings().GetInt(123) : 0);
}

/*
 * Declares the certificate search fields over the joined certificate query. It adds the
 * expiry-state condition on ValidateTo, with its date parameters coming from TExpiryHint.
 */
#include "contracts/TCertificateWhere.h"

#include "contracts/TExpiryHint.h"
#include "data/TWhereBuilder.h"
#include "settings/TKeyValue2.h"

TCertificateWhere::TCertificateWhere()
{
    using M = Match;
    List({{M::Key, "Id", "certificates.Id"},
          {M::Key, "EmpId", "certificates.EmpId"},
          {M::Contains, "EmpCode", "ej.Code", 50, "档案号"},
          {M::Contains, "EmpName", "e.Name", 50, "姓名"},
          {M::Contains, "CertCode", "CertCode", 50, "证照号码"},
          {M::Contains, "CertName", "CertName", 50, "证照名称"},
          {M::Contains, "CertOrgan", "CertOrgan", 50, "发放机关"},
          {M::DateRange, "ValidateFrom", "ValidateFrom", 0, "生效日期", "至"},
          {M::DateRange, "ValidateTo", "ValidateTo", 0, "失效日期", "至"},
          {M::Contains, "Notes", "certificates.Notes", 50, "备注"}});
    // ValidHint is an extra field outside the listed columns, so its condition comes from
    // AddMoreConditions.
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ValidHint"), 50, true, QStringLiteral("有效期"));
    Reset();
}

void TCertificateWhere::AddMoreConditions(TWhereBuilder& where) const
{
    // An unknown hint such as 不限 gives an empty condition, so no clause is added.
    if (const QString expiry =
            TExpiryHint::Condition(QStringLiteral("certificates.ValidateTo"), Text(QStringLiteral("ValidHint")));
        !expiry.isEmpty())
        where.Raw(expiry);
}

TDBParameters TCertificateWhere::Parameters() const
{
    const QString hint = Text(QStringLiteral("ValidHint"));
    // Only 提醒 reads the reminder days from settings key 123; the other hints pass 0, which
    // TExpiryHint does not use for them.
    return TExpiryHint::Parameters(hint, hint == QStringLiteral("提醒") ? AppSettings().GetInt(123) : 0);
}

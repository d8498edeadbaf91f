/*
 * Declares the contract search fields and adds two conditions outside the listed columns: a
 * minimum number of days left before expiry, and the expiry state from TExpiryHint.
 * AddMoreConditions writes the placeholders and Parameters supplies their values, so the two must
 * agree on parameter names and on when each is present.
 */
#include "contracts/TContractWhere.h"

#include "contracts/TExpiryHint.h"
#include "data/TWhereBuilder.h"
#include "settings/TKeyValue2.h"

#include <QDate>

TContractWhere::TContractWhere()
{
    using M = Match;
    List({{M::Key, "Id", "c.ContractId"},
          {M::Key, "EmpId", "c.EmpId"},
          {M::Contains, "EmpCode", "ej.Code", 50, "档案号"},
          {M::Contains, "EmpName", "e.Name", 50, "职员姓名"},
          {M::Contains, "ContractNo", "c.ContractNo", 50, "合同编号"},
          {M::Contains, "ContractName", "c.ContractName", 50, "合同名称"},
          {M::Equals, "ContractType", "c.ContractType", 50, "合同类型"},
          {M::DateRange, "Signdate", "c.Signdate", 0, "签订日期", "截止"},
          {M::DateRange, "Validate", "c.Validate", 0, "生效日期", "截止"},
          {M::DateRange, "Invalidate", "c.Invalidate", 0, "失效日期", "截止"},
          {M::Contains, "Contractmarks", "c.Contractmarks", 50, "备注"}});
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Validays"), 0, false);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("InvalidHint"), 50, true, QStringLiteral("到期"));
    Reset();
}

void TContractWhere::AddMoreConditions(TWhereBuilder& where) const
{
    // More than that many days left: the expiry date after today plus the days.
    if (!Value(QStringLiteral("Validays")).isNull())
        where.Raw(QStringLiteral("c.Invalidate>:ValidaysLast"));
    if (const QString expiry =
            TExpiryHint::Condition(QStringLiteral("c.Invalidate"), Text(QStringLiteral("InvalidHint")));
        !expiry.isEmpty())
        where.Raw(expiry);
}

TDBParameters TContractWhere::Parameters() const
{
    TDBParameters params;
    // ValidaysLast is today plus the entered days. With 30 entered, a contract ending on exactly
    // the thirtieth day from today is excluded, and one ending the day after matches.
    if (const QVariant days = Value(QStringLiteral("Validays")); !days.isNull())
        params << DBParam(QStringLiteral("ValidaysLast"), QDate::currentDate().addDays(days.toInt()));
    const QString hint = Text(QStringLiteral("InvalidHint"));
    // Only 提醒 uses the reminder days of settings key 122; the other hints pass 0, which they do
    // not use.
    if (hint == QStringLiteral("提醒"))
        return params + TExpiryHint::Parameters(hint, AppSettings().GetInt(122));
    return params + TExpiryHint::Parameters(hint, 0);
}

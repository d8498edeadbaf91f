#include "contracts/TContractWhere.h"

#include "contracts/TExpiryHint.h"
#include "data/TWhereBuilder.h"
#include "settings/TKeyValue2.h"

#include <QDate>

TContractWhere::TContractWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("EmpId"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("职员姓名"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ContractNo"), 50, true, QStringLiteral("合同编号"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ContractName"), 50, true, QStringLiteral("合同名称"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ContractType"), 50, true, QStringLiteral("合同类型"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Signdate1"), 0, true, QStringLiteral("签订日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Signdate2"), 0, true, QStringLiteral("截止"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Validate1"), 0, true, QStringLiteral("生效日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Validate2"), 0, true, QStringLiteral("截止"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Invalidate1"), 0, true, QStringLiteral("失效日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Invalidate2"), 0, true, QStringLiteral("截止"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Contractmarks"), 50, true, QStringLiteral("备注"));
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Validays"), 0, false);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("InvalidHint"), 50, true, QStringLiteral("到期"));
    Reset();
}

QString TContractWhere::Conditions(const TDatabase& db) const
{
    TWhereBuilder w(db);
    w.KeyEquals(QStringLiteral("c.ContractId"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("c.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .Contains(QStringLiteral("c.ContractNo"), Text(QStringLiteral("ContractNo")))
        .Contains(QStringLiteral("c.ContractName"), Text(QStringLiteral("ContractName")))
        .Equals(QStringLiteral("c.ContractType"), Text(QStringLiteral("ContractType")))
        .DateFrom(QStringLiteral("c.Signdate"), Date(QStringLiteral("Signdate1")))
        .DateTo(QStringLiteral("c.Signdate"), Date(QStringLiteral("Signdate2")))
        .DateFrom(QStringLiteral("c.Validate"), Date(QStringLiteral("Validate1")))
        .DateTo(QStringLiteral("c.Validate"), Date(QStringLiteral("Validate2")))
        .DateFrom(QStringLiteral("c.Invalidate"), Date(QStringLiteral("Invalidate1")))
        .DateTo(QStringLiteral("c.Invalidate"), Date(QStringLiteral("Invalidate2")))
        .Contains(QStringLiteral("c.Contractmarks"), Text(QStringLiteral("Contractmarks")));
    // More than that many days left: the expiry date after today plus the days.
    if (!Value(QStringLiteral("Validays")).isNull())
        w.Raw(QStringLiteral("c.Invalidate>:ValidaysLast"));
    if (const QString expiry =
            TExpiryHint::Condition(QStringLiteral("c.Invalidate"), Text(QStringLiteral("InvalidHint")));
        !expiry.isEmpty())
        w.Raw(expiry);
    return w.Text();
}

TDBParameters TContractWhere::Parameters() const
{
    TDBParameters params;
    if (const QVariant days = Value(QStringLiteral("Validays")); !days.isNull())
        params << DBParam(QStringLiteral("ValidaysLast"), QDate::currentDate().addDays(days.toInt()));
    const QString hint = Text(QStringLiteral("InvalidHint"));
    if (hint == QStringLiteral("提醒"))
        return params + TExpiryHint::Parameters(hint, AppSettings().GetInt(122));
    return params + TExpiryHint::Parameters(hint, 0);
}

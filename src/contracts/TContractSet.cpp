/*
 * Defines the contract record, its list query that joins each contract to its employee, and a
 * calculated Validays column. The constructor registers the calculated field on the data set,
 * which computes it per row from the Validate and Invalidate values. BaseSql and CountMatching
 * share one from and where clause.
 */
#include "contracts/TContractSet.h"

#include "contracts/TContractWhere.h"

namespace {

const char* const kContractTables = "from employee e, empjoin ej, contracts c where e.Id=ej.EmpId and e.Id=c.EmpId";

} // namespace

TContractSet::TContractSet()
{
    // Validays is computed per row, not stored: the absolute number of days between Validate and
    // Invalidate. A contract in force for one non-leap year gives 365, and a missing or invalid
    // date on either side gives null.
    DataSet().AddCalcField(
        TFieldKind::Integer, QStringLiteral("Validays"), QStringLiteral("有效期"), [](const TDataSet& set, int row) {
            const QVariant from = set.Value(row, set.FieldByName(QStringLiteral("Validate"))->Index());
            const QVariant to = set.Value(row, set.FieldByName(QStringLiteral("Invalidate"))->Index());
            if (from.isNull() || to.isNull() || !from.toDate().isValid() || !to.toDate().isValid())
                return QVariant();
            return QVariant(int(qAbs(from.toDate().daysTo(to.toDate()))));
        });
}

const TRecordDef<RContract>& TContractSet::Definition()
{
    using T = TColumnType;
    using R = RContract;
    static const TRecordDef<R> def = TRecordDef<R>("contracts")
                                         .Key("ContractId", &R::ContractId, "ContractId")
                                         .Versioned()
                                         .Person()
                                         .Text("ContractNo", 50, &R::ContractNo, "合同编号")
                                         .Text("ContractName", 50, &R::ContractName, "合同名称")
                                         .Text("ContractType", 50, &R::ContractType, "合同类型")
                                         .Col("Signdate", T::Date, &R::Signdate, "签订日期")
                                         .Col("Validate", T::Date, &R::Validate, "生效日期")
                                         .Col("Invalidate", T::Date, &R::Invalidate, "失效日期")
                                         .Col("Contractmarks", T::Memo, &R::Contractmarks, "备注");
    return def;
}

QString TContractSet::BaseSql() const
{
    // c.ContractId is selected again under the name Id next to c.*; %1 takes the shared clause and
    // %s is left for the caller.
    return QStringLiteral("select c.ContractId as Id, c.*, ej.Code as EmpCode, e.Name as EmpName %1 %s")
        .arg(QLatin1String(kContractTables));
}

int TContractSet::CountMatching(TContractWhere& criteria)
{
    return criteria.CountIn(AppDatabase(), QLatin1String(kContractTables));
}

#include "contracts/TContractSet.h"

#include "contracts/TContractWhere.h"
#include "hr/TrainTexts.h"

#include <QSqlQuery>

namespace {

const char* const kTables = "from employee e, empjoin ej, contracts c where e.Id=ej.EmpId and e.Id=c.EmpId";

} // namespace

TContractSet::TContractSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("ContractId"), -1, true, QStringLiteral("ContractId"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("ContractNo"), 50, true, QStringLiteral("合同编号"));
    AddField(TFieldKind::WideString, QStringLiteral("ContractName"), 50, true, QStringLiteral("合同名称"));
    AddField(TFieldKind::WideString, QStringLiteral("ContractType"), 50, true, QStringLiteral("合同类型"));
    AddField(TFieldKind::Date, QStringLiteral("Signdate"), -1, true, QStringLiteral("签订日期"));
    AddField(TFieldKind::Date, QStringLiteral("Validate"), -1, true, QStringLiteral("生效日期"));
    AddField(TFieldKind::Date, QStringLiteral("Invalidate"), -1, true, QStringLiteral("失效日期"));
    AddField(TFieldKind::Memo, QStringLiteral("Contractmarks"), -1, true, QStringLiteral("备注"));
    DataSet().AddCalcField(
        TFieldKind::Integer, QStringLiteral("Validays"), QStringLiteral("有效期"), [](const TDataSet& set, int row) {
            const QVariant from = set.Value(row, set.FieldByName(QStringLiteral("Validate"))->Index());
            const QVariant to = set.Value(row, set.FieldByName(QStringLiteral("Invalidate"))->Index());
            if (from.isNull() || to.isNull() || !from.toDate().isValid() || !to.toDate().isValid())
                return QVariant();
            return QVariant(int(qAbs(from.toDate().daysTo(to.toDate()))));
        });
}

QString TContractSet::BaseSql() const
{
    return QStringLiteral("select c.ContractId as Id, c.*, ej.Code as EmpCode, e.Name as EmpName %1 %s")
        .arg(QLatin1String(kTables));
}

QString TContractSet::UpdateSql() const
{
    return QStringLiteral("update contracts set EmpId=:EmpId, ContractNo=:ContractNo, ContractName=:ContractName, "
                          "ContractType=:ContractType, Signdate=:Signdate, Validate=:Validate, "
                          "Invalidate=:Invalidate, Contractmarks=:Contractmarks where ContractId=:Id");
}

QString TContractSet::InsertSql() const
{
    return QStringLiteral("insert into contracts( EmpId, ContractNo, ContractName, ContractType, Signdate, Validate, "
                          "Invalidate, Contractmarks, ContractId)values(:EmpId,:ContractNo,:ContractName,"
                          ":ContractType,:Signdate,:Validate,:Invalidate,:Contractmarks,:Id)");
}

void TContractSet::ReadRecord(RContract& r) const
{
    const auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.ContractId = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.ContractNo = text("ContractNo");
    r.ContractName = text("ContractName");
    r.ContractType = text("ContractType");
    r.Signdate = FieldByName(QStringLiteral("Signdate"))->Value();
    r.Validate = FieldByName(QStringLiteral("Validate"))->Value();
    r.Invalidate = FieldByName(QStringLiteral("Invalidate"))->Value();
    r.Contractmarks = text("Contractmarks");
}

void TContractSet::WriteRecord(const RContract& r)
{
    const auto set = [this](const char* name, const QVariant& value) {
        FieldByName(QLatin1String(name))->SetValue(value);
    };
    set("Id", r.ContractId);
    set("ContractId", r.ContractId);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("ContractNo", r.ContractNo);
    set("ContractName", r.ContractName);
    set("ContractType", r.ContractType);
    set("Signdate", r.Signdate);
    set("Validate", r.Validate);
    set("Invalidate", r.Invalidate);
    set("Contractmarks", r.Contractmarks);
}

QStringList TContractSet::ContractNames()
{
    return TrainTexts::Distinct(QStringLiteral("select ContractName from contracts group by ContractName"));
}

QStringList TContractSet::ContractTypes()
{
    return TrainTexts::Distinct(QStringLiteral("select ContractType from contracts group by ContractType"));
}

int TContractSet::CountMatching(TContractWhere& criteria)
{
    criteria.FlushEdits();
    TDatabase& db = AppDatabase();
    QSqlQuery q =
        db.OpenQuery(QStringLiteral("select count(*) %1%2").arg(QLatin1String(kTables), criteria.Conditions(db)),
                     criteria.Parameters());
    return q.next() ? q.value(0).toInt() : 0;
}

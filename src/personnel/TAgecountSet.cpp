#include "personnel/TAgecountSet.h"

#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "personnel/TEmponSet.h"

#include <vector>

namespace {
constexpr int kHighestAge = 200;

int IntOf(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}
} // namespace

TAgecountSet::TAgecountSet(TDatabase* db) : TQuerySet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::WideString, QStringLiteral("ItemName"), 50, true, QStringLiteral("年龄段"));
    AddField(TFieldKind::Integer, QStringLiteral("Agemin"), -1, true, QStringLiteral("年龄下限"));
    AddField(TFieldKind::Integer, QStringLiteral("Agemax"), -1, true, QStringLiteral("年龄上限"));
    AddField(TFieldKind::Integer, QStringLiteral("Qty"), -1, true, QStringLiteral("人数"));
}

int TAgecountSet::OpenAll()
{
    return OpenSql(QStringLiteral("select * from agecount order by Id"));
}

void TAgecountSet::CountAges(TEmponSet& source)
{
    TDataSet& brackets = DataSet();
    const TDataSet& people = source.DataSet();
    const int qty = FieldByName(QStringLiteral("Qty"))->Index();
    const int lowField = FieldByName(QStringLiteral("Agemin"))->Index();
    const int highField = FieldByName(QStringLiteral("Agemax"))->Index();
    const int ageField = people.FieldByName(QStringLiteral("Age"))->Index();
    const int count = brackets.RecordCount();
    // Counts start from nothing: whatever Qty a row was read with is not added to.
    const auto n = static_cast<size_t>(count);
    std::vector<int> low(n), high(n), counts(n, 0);
    for (int b = 0; b < count; ++b) {
        low[size_t(b)] = IntOf(brackets.Value(b, lowField));
        high[size_t(b)] = IntOf(brackets.Value(b, highField));
    }
    for (int row = 0; row < people.RecordCount(); ++row) {
        const int age = IntOf(people.Value(row, ageField));
        for (int b = 0; b < count; ++b)
            if (low[size_t(b)] <= age && age < high[size_t(b)])
                ++counts[size_t(b)];
    }
    brackets.DisableControls();
    for (int b = 0; b < count; ++b)
        brackets.SetValue(b, qty, counts[size_t(b)]);
    brackets.EnableControls();
    brackets.First();
}

bool TAgecountSet::DeleteBracket()
{
    TDataSet& ds = DataSet();
    if (!ds.Active() || ds.IsEmpty())
        return false;
    const int id = FieldByName(QStringLiteral("Id"))->AsInteger();
    if (id == 0) {
        ds.Delete();
        return false;
    }
    const int affected = Database().ExecSql(QStringLiteral("delete from agecount where Id=:Id"), {DBParam("Id", id)});
    if (affected == 1)
        ds.Delete();
    return affected == 1;
}

QString TAgecountSet::RowProblem(int row) const
{
    const TDataSet& ds = DataSet();
    const QString name = ds.Value(row, FieldByName(QStringLiteral("ItemName"))->Index()).toString().trimmed();
    const QVariant low = ds.Value(row, FieldByName(QStringLiteral("Agemin"))->Index());
    const QVariant high = ds.Value(row, FieldByName(QStringLiteral("Agemax"))->Index());
    const QString which = QStringLiteral("第%1行").arg(row + 1);
    if (name.isEmpty())
        return which + QStringLiteral("的年龄段名称必须填写");
    if (low.isNull() || !low.isValid() || high.isNull() || !high.isValid())
        return which + QStringLiteral("(%1)的年龄下限和年龄上限必须填写").arg(name);
    if (low.toInt() < 0 || high.toInt() > kHighestAge || low.toInt() >= high.toInt())
        return which +
               QStringLiteral("(%1)的年龄范围不对: 下限须不小于0, 上限须大于下限且不大于%2").arg(name).arg(kHighestAge);
    return QString();
}

bool TAgecountSet::SaveAll()
{
    TDataSet& ds = DataSet();
    if (!ds.Active())
        return true;
    FlushEdits();
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    const int nameField = FieldByName(QStringLiteral("ItemName"))->Index();
    const int lowField = FieldByName(QStringLiteral("Agemin"))->Index();
    const int highField = FieldByName(QStringLiteral("Agemax"))->Index();
    bool all = true;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const QString problem = RowProblem(row);
        if (!problem.isEmpty()) {
            MessageHandler()->Inform(TMessageHandler::Kind::Warning, QStringLiteral("\r%1\t").arg(problem));
            all = false;
            continue;
        }
        TDBParameters params{DBParam("ItemName", ds.Value(row, nameField).toString()),
                             DBParam("Agemin", IntOf(ds.Value(row, lowField))),
                             DBParam("Agemax", IntOf(ds.Value(row, highField)))};
        const int id = IntOf(ds.Value(row, idField));
        try {
            if (id != 0) {
                params.append(DBParam("Id", id));
                all = Database().ExecSql(QStringLiteral("update Agecount set ItemName=:ItemName, Agemin=:Agemin, "
                                                        "Agemax=:Agemax where Id=:Id"),
                                         params) == 1 &&
                      all;
                continue;
            }
            TTransaction transaction(Database());
            const int newId = Database().NewId(QStringLiteral("agecount"));
            params.append(DBParam("Id", newId));
            if (Database().ExecSql(QStringLiteral("insert into agecount(Id, ItemName, Agemin, Agemax)values(:Id,"
                                                  ":ItemName,:Agemin,:Agemax)"),
                                   params) != 1) {
                all = false;
                continue;
            }
            transaction.Commit();
            ds.SetValue(row, idField, newId);
        } catch (const TQmError& e) {
            ShowError(e);
            all = false;
        }
    }
    return all;
}

/*
 * Builds the bank payment list for one salary set and month. Open resolves and checks the set's
 * own table, checks the month, and reads name, identity number, bank account and net pay per
 * employee. It rounds each pay to the fen and adds the rounded fen into m_totalFen. WithoutAccount
 * and Write work on the cached rows afterwards. Write copies the rows into a new client data set,
 * adds a total line and hands that to TDataExporter.
 */
#include "payroll/TgzBankList.h"

#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "data/TQmError.h"
#include "payroll/TgzFormula.h"
#include "payroll/TgzMonthSet.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace {

// Parallel arrays of column names and captions. kPay is the index of the pay column, the only
// numeric one, and the loops rely on it being last.
const char* const kFields[] = {"Name", "IdCode", "BankId", "Pay"};
const char* const kLabels[] = {"姓名", "身份证号", "工资帐号", "实发"};
constexpr int kPay = 3;

} // namespace

TgzBankList::TgzBankList(TDatabase* db) : TQuerySet(db)
{
    for (int f = 0; f < kPay; ++f)
        AddField(TFieldKind::WideString, QLatin1String(kFields[f]), 50, true, QString::fromUtf8(kLabels[f]));
    AddField(TFieldKind::Float, QLatin1String(kFields[kPay]), -1, true, QString::fromUtf8(kLabels[kPay]))
        ->SetDecimals(2);
}

int TgzBankList::Open(int accountId, int year, int month)
{
    // The month is checked before any query runs.
    TgzMonthSet::CheckMonth(year, month);
    QString table;
    {
        QSqlQuery q = m_db->OpenQuery(QStringLiteral("select Acountable from gz_account where Id=:Id"),
                                      {{QStringLiteral("Id"), accountId}});
        if (!q.next())
            throw TQmError(QStringLiteral("该工资帐套不存在"));
        table = q.value(0).toString();
    }
    // The name goes into the statement: only a set's own table name is taken.
    static const QRegularExpression tableName(QStringLiteral("^gz_accoutable\\d+$"));
    // For example, gz_accoutable12 passes, while a name with anything after the digits, such as a
    // space or a semicolon, is refused.
    if (!tableName.match(table).hasMatch())
        throw TQmError(QStringLiteral("工资账套表名不正确: %1").arg(table));
    if (!TgzMonthSet::MonthExists(year, month, *m_db))
        throw TQmError(QStringLiteral("%1年%2月工资表不存在").arg(year).arg(month));

    // The total is reset before reading, so a query that fails leaves 0 rather than an earlier
    // month's total.
    m_totalFen = 0;
    // Empty file numbers first on every engine (PostgreSQL puts nulls last).
    const int count =
        OpenSql(QStringLiteral("select e.Name, e.IdCode, ej.BankId, me.MonthPayment as Pay from %1 d, gz_monthemp me, "
                               "gz_month m, employee e, empjoin ej where d.MonthempId=me.Id and me.MonthId=m.Id and "
                               "me.EmpId=e.Id and e.Id=ej.EmpId and m.YearX=:YearX and m.MonthX=:MonthX order by case "
                               "when ej.Code is null then 0 else 1 end, ej.Code, e.Id")
                    .arg(table),
                {{QStringLiteral("YearX"), year}, {QStringLiteral("MonthX"), month}});
    // The bank pays to the fen: each pay is rounded as the list shows it, and the total is
    // the sum of the rounded pays.
    TDataSet& ds = DataSet();
    const int pay = FieldByName(QLatin1String(kFields[kPay]))->Index();
    for (int row = 0; row < count; ++row) {
        // Each pay is rounded with the same rounding as formulas, for example 1234.565 to 1234.57.
        // The row then holds what the list shows, and the total adds 123457 fen. Summing whole fen
        // keeps the total equal to the sum of the shown pays.
        const double rounded = TgzFormula::Round(ds.Value(row, pay).toDouble(), 2);
        ds.SetValue(row, pay, rounded);
        m_totalFen += std::llround(rounded * 100.0);
    }
    ds.First();
    return count;
}

QStringList TgzBankList::WithoutAccount() const
{
    QStringList names;
    // A list that is not open has nobody to report.
    if (!Active())
        return names;
    const TDataSet& ds = DataSet();
    const int name = FieldByName(QStringLiteral("Name"))->Index();
    const int account = FieldByName(QStringLiteral("BankId"))->Index();
    // An account made only of spaces counts as missing.
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (ds.Value(row, account).toString().trimmed().isEmpty())
            names << ds.Value(row, name).toString();
    return names;
}

void TgzBankList::WriteXlsx(const QString& fileName) const
{
    Write(TExportFormat::Xlsx, fileName);
}

void TgzBankList::WriteCsv(const QString& fileName) const
{
    Write(TExportFormat::Csv, fileName);
}

void TgzBankList::Write(TExportFormat format, const QString& fileName) const
{
    // Writing needs the rows that Open read.
    if (!Active())
        throw TQmError(QStringLiteral("请先打开代发工资清单"));
    // A copy of the rows with the total line under them: the exporter writes rows only.
    TQmClientDataSet copy;
    for (int f = 0; f <= kPay; ++f) {
        TField* field = copy.AddField(f == kPay ? TFieldKind::Float : TFieldKind::WideString, QLatin1String(kFields[f]),
                                      true, QString::fromUtf8(kLabels[f]));
        if (f == kPay)
            field->SetDecimals(2);
    }
    copy.CreateDataSet();
    const TDataSet& ds = DataSet();
    TDataSet& out = copy.DataSet();
    // source[f] is the list's column index for column f of the copy.
    int source[kPay + 1];
    for (int f = 0; f <= kPay; ++f)
        source[f] = FieldByName(QLatin1String(kFields[f]))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        out.Append();
        for (int f = 0; f <= kPay; ++f)
            out.SetCurrentValue(f, ds.Value(row, source[f]));
        out.Post();
    }
    out.Append();
    // The total line goes last, with the count in the name column and the summed rounded pay in
    // the pay column.
    out.SetCurrentValue(0, QStringLiteral("合计 %1 人").arg(Count()));
    out.SetCurrentValue(kPay, Total());
    out.Post();
    TDataExporter(out).Write(format, fileName);
}

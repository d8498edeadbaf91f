// The pay sheet of 10,000 employees in a set of 30 items, 15 of them formulas: showing the
// month (every formula over every row), editing one cell, saving every row; beside them, in
// the same run, the bare UPDATE statements of the save and the evaluation that sends one
// "select (...)" per row and formula with the values pasted into the text (timed on 1,000
// rows and scaled to the whole sheet).
// Usage: bench_payroll [sqlite|postgresql]
#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzFormula.h"
#include "support/BenchEngine.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kEmployees = 10000;
constexpr int kInputs = 15;
constexpr int kPerRowSample = 1000;

// Labels that are no part of each other, so that pasting values label by label stays sound.
QString InputLabel(int k)
{
    return QStringLiteral("项目") + QChar(u'A' + k);
}
QString FormulaLabel(int k)
{
    return QStringLiteral("计算") + QChar(u'A' + k);
}
QString Formula(int k)
{
    QString f = QStringLiteral("%1*1.5+%2*10%").arg(InputLabel(k), InputLabel((k + 1) % kInputs));
    if (k % 3 == 0)
        f += QStringLiteral("+%1/3").arg(InputLabel((k + 2) % kInputs));
    if (k > 0)
        f += QLatin1Char('+') + FormulaLabel(k - 1);
    return f;
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Values pasted into the formula text, one query per row and formula.
void PerRowEvaluation(TDatabase& db, TgzAccountableSet& sheet, int rows)
{
    const RgzAccountfields& items = sheet.Items();
    TDataSet& ds = sheet.DataSet();
    for (int row = 0; row < rows; ++row) {
        QHash<int, QString> values;
        for (int i = 0; i < items.size(); ++i) {
            const RgzAccountfield& item = items[i];
            if (!item.HasFormula()) {
                values[i] = QString::number(ds.Value(row, sheet.FieldByName(item.FieldName())->Index()).toDouble());
                continue;
            }
            QString text = item.FieldFormula;
            for (int j = 0; j < i; ++j)
                text.replace(items[j].FieldLabel, values[j]);
            text.replace(QLatin1Char('%'), QStringLiteral("/100"));
            QSqlQuery q = db.OpenQuery(QStringLiteral("select (%1)").arg(text));
            values[i] = q.next() ? QString::number(q.value(0).toDouble()) : QStringLiteral("0");
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    TDatabase& db = AppDatabase();
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    TRecordingMessageHandler messages;

    QList<TTestPaySets::Item> itemList;
    for (int k = 0; k < kInputs; ++k)
        itemList << TTestPaySets::Item{InputLabel(k)};
    for (int k = 0; k < kInputs; ++k)
        itemList << TTestPaySets::Item{FormulaLabel(k), Formula(k), RgzAccountfield::Number, k == kInputs - 1};
    const RgzAccount account = TTestPaySets::Add(QStringLiteral("职员工资"), itemList);
    const RgzAccountfields fields = TgzAccountfieldsSet::ItemsOf(db, account.Id);
    {
        TTransaction transaction(db);
        db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (1, 2026, 11, :Locked)"),
                   {{QStringLiteral("Locked"), false}});
        QStringList columns, params;
        for (int k = 0; k < kInputs; ++k) {
            columns << fields[k].FieldName();
            params << QLatin1Char(':') + fields[k].FieldName();
        }
        const QString insertRow =
            QStringLiteral("insert into %1(Id, MonthempId, %2) values (:Id, :Id, %3)")
                .arg(account.Acountable, columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
        for (int id = 1; id <= kEmployees; ++id) {
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
                       {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), QStringLiteral("员工%1").arg(id)}});
            db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (:Id, :Code)"),
                       {{QStringLiteral("Id"), id},
                        {QStringLiteral("Code"), QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))}});
            db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId) values (:Id, 1, :Id)"),
                       {{QStringLiteral("Id"), id}});
            TDBParameters values{{QStringLiteral("Id"), id}};
            for (int k = 0; k < kInputs; ++k)
                values << TDBParameter{fields[k].FieldName(), double(1000 + (id * 7 + k * 13) % 5000)};
            db.ExecSql(insertRow, values);
        }
        transaction.Commit();
    }
    std::printf("engine %s: pay sheet of %d employees, %d items (%d formulas)\n", qPrintable(engine), kEmployees,
                int(fields.size()), kInputs);

    TgzAccountableSet sheet(account);
    QElapsedTimer t;
    t.start();
    sheet.OpenMonth(2026, 11, true);
    const double stored = Ms(t);
    t.restart();
    sheet.OpenMonth(2026, 11, false);
    const double show = Ms(t);

    t.restart();
    PerRowEvaluation(db, sheet, kPerRowSample);
    const double perRow = Ms(t) * kEmployees / kPerRowSample;

    const int edited = sheet.FieldByName(fields[0].FieldName())->Index();
    t.restart();
    sheet.DataSet().SetValue(0, edited, 4321.0);
    sheet.RecalcRow(0);
    const double edit = Ms(t);

    for (int row = 0; row < sheet.RecordCount(); ++row)
        sheet.DataSet().SetValue(row, edited, double(2000 + row % 3000));
    t.restart();
    sheet.SaveSheet();
    const double save = Ms(t);

    // The same writes by bare statements: every row, every formula, the totals, one transaction.
    t.restart();
    {
        TTransaction transaction(db);
        QStringList assignments;
        for (int k = 0; k < kInputs; ++k)
            assignments << QStringLiteral("%1=:%1").arg(fields[k].FieldName());
        const QString update =
            QStringLiteral("update %1 set %2 where Id=:Id").arg(account.Acountable, assignments.join(QLatin1Char(',')));
        for (int id = 1; id <= kEmployees; ++id) {
            TDBParameters values{{QStringLiteral("Id"), id}};
            for (int k = 0; k < kInputs; ++k)
                values << TDBParameter{fields[k].FieldName(), double(3000 + id % 2000)};
            db.ExecSql(update, values);
            db.ExecSql(QStringLiteral("update gz_monthemp set MonthPayment=:P where Id=:Id"),
                       {{QStringLiteral("P"), 1.0}, {QStringLiteral("Id"), id}});
        }
        for (int i = kInputs; i < fields.size(); ++i)
            db.ExecSql(
                QStringLiteral("update %1 set %2=%3")
                    .arg(account.Acountable, fields[i].FieldName(), TgzFormula(db.Dialect(), fields, i).Expression()));
        db.ExecSql(QStringLiteral("update gz_monthemp set MonthTotal=coalesce((select d.%1 from %2 d where "
                                  "d.MonthempId=gz_monthemp.Id), 0)")
                       .arg(fields.last().FieldName(), account.Acountable));
        transaction.Commit();
    }
    const double bare = Ms(t);

    std::printf("  show the month (stored values)    %9.1f ms\n", stored);
    std::printf("  show the month (all formulas)     %9.1f ms\n", show);
    std::printf("  per-row-per-formula evaluation    %9.1f ms   (%d rows timed, scaled)   %.0fx slower\n", perRow,
                kPerRowSample, perRow / show);
    std::printf("  edit one cell (its row)           %9.1f ms\n", edit);
    std::printf("  save every row (and show again)   %9.1f ms\n", save);
    std::printf("  bare UPDATE statements of a save  %9.1f ms   save/bare %.2f\n", bare, save / bare);
    return 0;
}

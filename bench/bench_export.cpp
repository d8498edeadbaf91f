// Exports 100,000 cached rows of 20 columns to .xlsx, HTML and CSV and compares each with the
// cost of merely reading the same cells as text (Value and DisplayText over every cell) in the
// same run; prints the time ratios and the file sizes.
// Usage: bench_export [engine] [rows]. The rows live in memory: no database is involved, so
// only the first engine of scripts/bench.sh runs it.
#include "data/TQmClientDataSet.h"
#include "exchange/TDataExporter.h"
#include "support/BenchEngine.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Declares 20 typed, labelled fields and appends rows whose values all come from the row index, so
// every run exports the same data.
void Fill(TQmClientDataSet& set, int rows)
{
    // Kinds by position; the values set below follow this order, for example column 3 is a date,
    // columns 6 and 7 floats, column 14 a memo.
    const TFieldKind kinds[20] = {
        TFieldKind::WideString, TFieldKind::WideString, TFieldKind::WideString, TFieldKind::Date,
        TFieldKind::WideString, TFieldKind::WideString, TFieldKind::Float,      TFieldKind::Float,
        TFieldKind::WideString, TFieldKind::WideString, TFieldKind::Date,       TFieldKind::Integer,
        TFieldKind::WideString, TFieldKind::WideString, TFieldKind::Memo,       TFieldKind::Float,
        TFieldKind::WideString, TFieldKind::Date,       TFieldKind::Integer,    TFieldKind::WideString};
    for (int f = 0; f < 20; ++f)
        set.AddField(kinds[f], QStringLiteral("F%1").arg(f), true, QStringLiteral("列%1").arg(f));
    // Called after every field is added and before the first Append.
    set.CreateDataSet();
    TDataSet& ds = set.DataSet();
    for (int i = 0; i < rows; ++i) {
        ds.Append();
        // The row index is padded to six digits, so row 42 gives "000042".
        ds.SetCurrentValue(0, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        ds.SetCurrentValue(1, QStringLiteral("张%1").arg(i % 977));
        ds.SetCurrentValue(2, i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        // Days stay within 1..28, so every month gives a valid date.
        ds.SetCurrentValue(3, QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28));
        ds.SetCurrentValue(4, QStringLiteral("01%1").arg(i % 50, 2, 10, QLatin1Char('0')));
        ds.SetCurrentValue(5, QStringLiteral("职员"));
        ds.SetCurrentValue(6, 3000.0 + i % 5000);
        ds.SetCurrentValue(7, (i % 1000) / 8.0);
        ds.SetCurrentValue(8, QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        ds.SetCurrentValue(9, QStringLiteral("某市某区某路%1号").arg(i % 300));
        ds.SetCurrentValue(10, QDate(2000 + i % 20, 1 + i % 12, 1));
        ds.SetCurrentValue(11, i);
        ds.SetCurrentValue(12, QStringLiteral("本科"));
        ds.SetCurrentValue(13, QStringLiteral("汉族"));
        // Only rows with i % 7 == 0 carry a memo, holding quotes, a comma, angle brackets and an
        // ampersand, which CSV and HTML output must escape; other rows get a null string.
        ds.SetCurrentValue(14, i % 7 ? QString() : QStringLiteral("备注 \"%1\", <第%1行> & 其他").arg(i));
        ds.SetCurrentValue(15, -(i % 300) * 1.5);
        // i*7919 % 1000003 scatters the identifiers; row 2 gives ID15838.
        ds.SetCurrentValue(16, QStringLiteral("ID%1").arg(i * 7919 % 1000003));
        ds.SetCurrentValue(17, QDate(2020, 1 + i % 12, 1 + i % 28));
        ds.SetCurrentValue(18, i % 60);
        ds.SetCurrentValue(19, QStringLiteral("有效"));
        ds.Post();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    const int rows = argc > 2 ? atoi(argv[2]) : 100000;
    // The rows are in memory, so for any engine but sqlite the program prints a note and exits
    // with 0.
    if (engine != QLatin1String("sqlite")) {
        std::printf("bench_export: rows in memory, no database involved; run once (sqlite)\n");
        return 0;
    }
    TQmClientDataSet set;
    Fill(set, rows);
    const TDataSet& ds = set.DataSet();
    // The directory and the exported files are removed when dir goes out of scope at the end of
    // main.
    QTemporaryDir dir;

    qint64 chars = 0;
    // The baseline takes Value and then the field's DisplayText for every cell, summing the text
    // lengths into chars.
    const double readMs = BestOfThreeMs([&] {
        chars = 0;
        for (int r = 0; r < ds.RecordCount(); ++r)
            for (int f = 0; f < ds.FieldCount(); ++f)
                chars += ds.Field(f)->DisplayText(ds.Value(r, f)).size();
    });
    // chars of 0 means nothing was read; the run exits with 2 rather than print ratios against an
    // empty baseline.
    if (chars == 0)
        return 2;

    std::printf("%d rows x 20 columns (best of 3)\n", rows);
    std::printf("  reading every cell as text: %8.1f ms\n", readMs);
    const struct
    {
        const char* name;
        TExportFormat format;
        const char* suffix;
    } runs[] = {{"xlsx", TExportFormat::Xlsx, "xlsx"},
                {"HTML", TExportFormat::Html, "html"},
                {"CSV ", TExportFormat::Csv, "csv"}};
    for (const auto& run : runs) {
        const QString path = dir.filePath(QStringLiteral("bench.") + QLatin1String(run.suffix));
        // A new exporter on each pass writes to the same path, so the size printed is that of the
        // last write.
        const double ms = BestOfThreeMs([&] { TDataExporter(ds).Write(run.format, path); });
        std::printf("  export to %s:              %8.1f ms   ratio %.2f   file %.1f MB\n", run.name, ms, ms / readMs,
                    QFileInfo(path).size() / 1048576.0);
    }
    return 0;
}

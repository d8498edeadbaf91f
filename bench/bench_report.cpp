// Lays out and renders to PDF a list of 10,000 rows of 8 columns with the generic list
// template, and compares with drawing the same texts straight onto a QPdfWriter in the same
// run (same pages, same fonts, no layout, no frames). Prints pages per second and the ratio.
// Usage: bench_report [rows]. It needs no database: scripts/bench.sh's engine argument
// "sqlite" runs it, "postgresql" skips it.
#include "reports/TDefaultTemplates.h"
#include "reports/TReport.h"
#include "reports/TReportExporter.h"
#include "support/TMemoryTable.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {

void Fill(TMemoryTable& table, int rows)
{
    table.Field(TFieldKind::WideString, QStringLiteral("Code"), QStringLiteral("档案号"), 10)
        .Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 10)
        .Field(TFieldKind::WideString, QStringLiteral("Sex"), QStringLiteral("性别"), 2)
        .Field(TFieldKind::Date, QStringLiteral("Birthday"), QStringLiteral("出生日期"))
        .Field(TFieldKind::WideString, QStringLiteral("Dept"), QStringLiteral("部门"), 20)
        .Field(TFieldKind::WideString, QStringLiteral("Duty"), QStringLiteral("职务"), 20)
        .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
        .Field(TFieldKind::WideString, QStringLiteral("Phone"), QStringLiteral("电话"), 15);
    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    const QStringList given{"一", "伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇"};
    for (int i = 1; i <= rows; ++i)
        table.Row({QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0')),
                   surnames[i % 10] + given[i % 12] + given[i % 7], i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                   QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28), QStringLiteral("人力资源部%1科").arg(i % 9),
                   i % 5 ? QStringLiteral("职员") : QStringLiteral("部门经理"), 3000.0 + i % 5000 + 0.5,
                   QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0'))});
}

// The texts of the laid-out pages drawn one by one, with nothing else.
qint64 DrawTextsStraight(const TReportDocument& doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    const double unitsPerMm = 1200 / 25.4;
    QPainter painter(&writer);
    QString fontKey;
    for (int p = 0; p < doc.PageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const TReportPrimitive& prim : doc.Pages[p].Primitives) {
            if (prim.PrimitiveKind != TReportPrimitive::Kind::Text || prim.Lines.isEmpty())
                continue;
            if (prim.Font.Key() != fontKey) {
                fontKey = prim.Font.Key();
                painter.setFont(prim.Font.ToQFont(1200, writer.logicalDpiY()));
            }
            for (const TReportPrimitive::TextLine& line : prim.Lines)
                painter.drawText(
                    QPointF((prim.Rect.left() + line.x) * unitsPerMm, (prim.Rect.top() + line.baseline) * unitsPerMm),
                    line.text);
        }
    }
    painter.end();
    return out.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argument == QLatin1String("postgresql"))
        return 0;
    bool numeric = false;
    const int given = argument.toInt(&numeric);
    const int rows = numeric && given > 0 ? given : 10000;
    TMemoryTable table;
    Fill(table, rows);
    TReport report;
    report.SetTemplate(TDefaultTemplates::ListTemplate(table.Set(), QStringLiteral("在职员工名册"), false));
    report.AddDataSets({table.Ptr()});
    report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方人力资源有限公司"));

    double layoutMs = 1e18;
    double renderMs = 1e18;
    double plainMs = 1e18;
    int pages = 0;
    qint64 pdfBytes = 0;
    qint64 plainBytes = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const TReportDocument doc = report.Prepare();
        layoutMs = std::min(layoutMs, timer.nsecsElapsed() / 1e6);
        pages = doc.PageCount();

        timer.restart();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QString error;
        if (!TReportExporter::WritePdf(doc, pdf, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        renderMs = std::min(renderMs, timer.nsecsElapsed() / 1e6);
        pdfBytes = pdf.size();

        timer.restart();
        plainBytes = DrawTextsStraight(doc);
        plainMs = std::min(plainMs, timer.nsecsElapsed() / 1e6);
    }
    const double totalMs = layoutMs + renderMs;
    std::printf("%d rows x 8 columns, generic list template: %d pages (best of 3)\n", rows, pages);
    std::printf("  layout:                      %8.1f ms\n", layoutMs);
    std::printf("  render to PDF:               %8.1f ms   (%.1f MB)\n", renderMs, pdfBytes / 1048576.0);
    std::printf("  layout + PDF:                %8.1f ms   %.1f pages/s\n", totalMs, pages / (totalMs / 1000));
    std::printf("  same texts straight to PDF:  %8.1f ms   (%.1f MB)   ratio %.2f\n", plainMs, plainBytes / 1048576.0,
                totalMs / plainMs);
    return 0;
}

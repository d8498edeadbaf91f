/*
 * Builds pay slips for one salary set and month. Open runs a single grouped query that returns,
 * for each numeric item, each employee's amount for the month and sum for the year so far. It
 * turns the result into one data set row per employee and shown item, repeating the heading fields
 * and net pay on every row. SlipTemplate lays out a report whose group header starts a new slip at
 * each change of EmpId, and PageTemplate prefers a stored template of the page group. WritePdfs
 * splits the rows into consecutive runs of one EmpId and writes each run as its own PDF.
 */
#include "payroll/TgzPaySlips.h"

#include "data/TDataSet.h"
#include "data/TField.h"
#include "data/TQmError.h"
#include "payroll/TgzAccountTable.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzAmountInWords.h"
#include "payroll/TgzFormula.h"
#include "personnel/TDepartmentSet.h"
#include "reports/TRep.h"
#include "reports/TReport.h"
#include "reports/TReportDocument.h"
#include "reports/TReportExporter.h"
#include "reports/TReportGroups.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>

namespace {

// Runs once during static initialization, so both slip groups have a default template; the
// callbacks ignore the Id, data sets and columns they are given.
[[maybe_unused]] const bool kSlipTemplatesRegistered = [] {
    RegisterDefaultTemplate(
        TgzPaySlips::kStripGroup,
        [](int, const QList<const TDataSet*>&, const QList<TGridColumn>&) { return TgzPaySlips::SlipTemplate(false); });
    RegisterDefaultTemplate(TgzPaySlips::kPageGroup, [](int, const QList<const TDataSet*>&, const QList<TGridColumn>&) {
        return TgzPaySlips::SlipTemplate(true);
    });
    return true;
}();

// Every cell starts at the band's top (y 0) with a 9-point font and a thin frame; callers move or
// restyle the returned copy. With field set, Content is a field reference such as d0.Item rather
// than text with bracketed fields.
TReportObject Cell(const QString& content, double x, double width, double height, bool field, bool bold = false,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, int frame = TReportFrame::All)
{
    TReportObject o;
    o.ObjectKind = field ? TReportObject::Kind::Field : TReportObject::Kind::Text;
    o.Content = content;
    o.Geometry = QRectF(x, 0, width, height);
    o.Font.Size = 9;
    o.Font.Bold = bold;
    o.Alignment = alignment;
    o.Frame.Sides = frame;
    o.Frame.Width = 0.2;
    return o;
}

// A file name without the characters file systems refuse.
QString SafeFileName(QString name)
{
    // Each of the nine characters becomes an underscore, so "A/B:C" gives "A_B_C"; surrounding
    // spaces are trimmed afterwards.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    return name.trimmed();
}

} // namespace

TgzPaySlips::TgzPaySlips(TDatabase& db) : m_db(db)
{
    // Every field is added with the same flag, and with size 50 unless a size is given.
    auto add = [this](TFieldKind kind, const char* name, const char* label, int size = 50) {
        return m_slips.AddFieldDef(kind, QLatin1String(name), size, true, QString::fromUtf8(label));
    };
    add(TFieldKind::Integer, "EmpId", "职员编号");
    add(TFieldKind::WideString, "Code", "档案号");
    add(TFieldKind::WideString, "Name", "姓名");
    add(TFieldKind::WideString, "Dept", "部门", 200);
    add(TFieldKind::WideString, "SetName", "账套");
    add(TFieldKind::WideString, "Period", "月份");
    add(TFieldKind::WideString, "Item", "项目");
    add(TFieldKind::Float, "Amount", "本月")->SetDecimals(2);
    add(TFieldKind::Float, "YearToDate", "本年累计")->SetDecimals(2);
    add(TFieldKind::Float, "NetPay", "实发")->SetDecimals(2);
    add(TFieldKind::WideString, "NetPayWords", "实发大写", 100);
    m_slips.CreateDataSet();
}

int TgzPaySlips::Open(const RgzAccount& account, int year, int month)
{
    TDataSet& ds = m_slips.DataSet();
    // Closing and recreating the data set drops the previous call's slips, so Open can run again
    // for another set or month.
    ds.Close();
    m_slips.CreateDataSet();
    m_employees = 0;
    m_period = QStringLiteral("%1年%2月").arg(year).arg(month);
    const QString table = TgzAccountTable::NameOf(account.Id);
    RgzAccountfields items;
    // Text items are left out, so every item on a slip is an amount.
    for (const RgzAccountfield& item : TgzAccountfieldsSet::ItemsOf(m_db, account.Id))
        if (!item.IsText())
            items << item;
    // Read before the slips' statement: a second statement on the connection would end the
    // first one's rows on a server.
    TDepartmentSet departments(&m_db);
    departments.LoadAll();
    QString columns;
    // Two sums per item: the value in the selected month (the case yields NULL for other months)
    // and the total over the year's months up to and including it.
    for (const RgzAccountfield& item : items)
        columns += QStringLiteral(", sum(case when m.MonthX=:MonthX then d.%1 end), sum(d.%1)").arg(item.FieldName());
    // This month's values and the year's sums up to it, in one statement; the keys and
    // columns come from the database, the year and month are bound.
    QSqlQuery q = m_db.OpenQuery(
        QStringLiteral("select me.EmpId, max(e.Name), max(ej.Code), max(case when m.MonthX=:MonthX then me.EmpDeptId "
                       "end), max(case when m.MonthX=:MonthX then me.MonthPayment end)%1 from %2 d, gz_monthemp me, "
                       "gz_month m, employee e, empjoin ej where d.MonthempId=me.Id and me.MonthId=m.Id and "
                       "me.EmpId=e.Id and e.Id=ej.EmpId and m.YearX=:YearX and m.MonthX<=:MonthX group by me.EmpId "
                       "having max(case when m.MonthX=:MonthX then 1 else 0 end)=1 order by max(ej.Code), me.EmpId")
            .arg(columns, table),
        {{QStringLiteral("YearX"), year}, {QStringLiteral("MonthX"), month}});
    // Result columns are 0 EmpId, 1 Name, 2 Code, 3 the month's department, 4 the month's
    // MonthPayment, then two per item, so item k=1 reads 7 and 8. The having clause keeps only
    // employees with a row in the selected month. Ordering by Code, then EmpId, keeps each
    // employee's rows together, which WritePdfs relies on.
    while (q.next()) {
        // An employee is counted even when every item is skipped and no slip row is written.
        ++m_employees;
        // Net pay is rounded once per employee and repeated on each of that employee's rows, where
        // the group footer reads it.
        const double net = TgzFormula::Round(q.value(4).toDouble(), 2);
        for (int k = 0; k < items.size(); ++k) {
            const QVariant amount = q.value(5 + 2 * k);
            const double yearToDate = q.value(6 + 2 * k).toDouble();
            // An item with nothing this month and nothing this year is left off the slip.
            if ((amount.isNull() || amount.toDouble() == 0) && yearToDate == 0)
                continue;
            ds.Append();
            ds.FieldByName(QStringLiteral("EmpId"))->SetValue(q.value(0));
            ds.FieldByName(QStringLiteral("Name"))->SetValue(q.value(1));
            ds.FieldByName(QStringLiteral("Code"))->SetValue(q.value(2));
            // The department Id is read as text and expanded into its path by the departments
            // loaded before the query.
            ds.FieldByName(QStringLiteral("Dept"))->SetValue(departments.PathOf(q.value(3).toString()));
            ds.FieldByName(QStringLiteral("SetName"))->SetValue(account.AcountName);
            ds.FieldByName(QStringLiteral("Period"))->SetValue(m_period);
            ds.FieldByName(QStringLiteral("Item"))->SetValue(items[k].FieldLabel);
            // The month's amount keeps NULL for an item with no value this month, while the year's
            // sum is rounded to two places.
            ds.FieldByName(QStringLiteral("Amount"))
                ->SetValue(amount.isNull() ? QVariant() : QVariant(amount.toDouble()));
            ds.FieldByName(QStringLiteral("YearToDate"))->SetValue(TgzFormula::Round(yearToDate, 2));
            ds.FieldByName(QStringLiteral("NetPay"))->SetValue(net);
            ds.FieldByName(QStringLiteral("NetPayWords"))->SetValue(TgzAmountInWords::Capitals(net));
            ds.Post();
        }
    }
    // Leaves the first slip row current.
    ds.First();
    return m_employees;
}

TReportTemplate TgzPaySlips::SlipTemplate(bool onePerPage)
{
    TReportTemplate t;
    t.Title = onePerPage ? QStringLiteral("工资条 (每页一张)") : QStringLiteral("工资条");
    // Width 190 is the sum of the three columns below (90 + 50 + 50), and every full-width cell
    // uses it.
    const double width = 190;
    // Each slip: its heading (who, which month) and the column titles, its items, its net pay
    // and a line to cut along.
    TReportBand& header = t.AddBand(TReportBand::Kind::GroupHeader, 14);
    // The header repeats whenever EmpId changes, starting a new slip; with onePerPage each slip
    // also starts on a new page.
    header.Condition = QStringLiteral("[d0.EmpId]");
    header.StartNewPage = onePerPage;
    TReportObject title = Cell(QStringLiteral("工资条  [d0.Period]  [d0.SetName]"), 0, 70, 7, false, true,
                               Qt::AlignLeft | Qt::AlignVCenter, TReportFrame::None);
    title.Font.Size = 11;
    header.Objects << title;
    header.Objects << Cell(QStringLiteral("档案号: [d0.Code]   姓名: [d0.Name]   部门: [d0.Dept]"), 70, width - 70, 7,
                           false, false, Qt::AlignRight | Qt::AlignVCenter, TReportFrame::None);
    for (TReportObject cell : {Cell(QStringLiteral("项目"), 0, 90, 7, false, true, Qt::AlignCenter),
                               Cell(QStringLiteral("本月"), 90, 50, 7, false, true, Qt::AlignCenter),
                               Cell(QStringLiteral("本年累计"), 140, 50, 7, false, true, Qt::AlignCenter)}) {
        // Moves each column title down to the header's second 7-high row, keeping its height,
        // below the title and heading line.
        cell.Geometry.moveTop(7);
        header.Objects << cell;
    }
    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 6);
    data.DataSet = QStringLiteral("d0");
    data.Objects << Cell(QStringLiteral("d0.Item"), 0, 90, 6, true);
    TReportObject amount = Cell(QStringLiteral("d0.Amount"), 90, 50, 6, true, false, Qt::AlignRight | Qt::AlignVCenter);
    amount.DisplayFormat = QStringLiteral(",0.00");
    data.Objects << amount;
    TReportObject year =
        Cell(QStringLiteral("d0.YearToDate"), 140, 50, 6, true, false, Qt::AlignRight | Qt::AlignVCenter);
    year.DisplayFormat = QStringLiteral(",0.00");
    data.Objects << year;
    // The footer is 14 high: the net pay line fills the top 7, and in the strip variant a gray
    // line at 11 marks where to cut between slips.
    TReportBand& footer = t.AddBand(TReportBand::Kind::GroupFooter, 14);
    TReportObject net = Cell(QStringLiteral("实发工资: [d0.NetPay]    大写: [d0.NetPayWords]"), 0, width, 7, false,
                             true, Qt::AlignLeft | Qt::AlignVCenter, TReportFrame::All);
    net.DisplayFormat = QStringLiteral(",0.00");
    footer.Objects << net;
    if (!onePerPage) {
        TReportObject cut;
        cut.ObjectKind = TReportObject::Kind::Line;
        cut.Geometry = QRectF(0, 11, width, 0);
        cut.Frame.Width = 0.1;
        cut.Frame.Color = Qt::gray;
        footer.Objects << cut;
    }
    t.SortBands();
    return t;
}

TReportTemplate TgzPaySlips::PageTemplate(TDatabase& db)
{
    // The smallest Id among the page group's reports; 0 when the group has none, since min over no
    // rows is NULL and reads as 0.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select min(Id) from report where GrpId=:GroupId"),
                               {{QStringLiteral("GroupId"), kPageGroup}});
    const int id = q.next() ? q.value(0).toInt() : 0;
    // Finished before TRep reads the template, so this query's rows are not left open while
    // another statement runs on the connection.
    q.finish();
    if (id > 0)
        if (const QByteArray xml = TRep::TemplateBytes(id); !xml.isEmpty()) {
            TReport report;
            QString error;
            // Falls back to SlipTemplate(true) when no report exists, its bytes are empty, it
            // fails to load or it loads empty; the load error is not reported.
            if (report.LoadTemplate(xml, &error) && !report.Template().IsEmpty())
                return report.Template();
        }
    return SlipTemplate(true);
}

int TgzPaySlips::WritePdfs(const TReportTemplate& slipTemplate, const QString& folder) const
{
    const TDataSet& all = m_slips.DataSet();
    const int empField = all.FieldByName(QStringLiteral("EmpId"))->Index();
    int written = 0;
    // Only the inner loop advances row, consuming one run of equal EmpId. Rows must stay grouped
    // as Open orders them, or one employee split into two runs would write the same file name
    // twice.
    for (int row = 0; row < all.RecordCount();) {
        // The rows of one employee, into a data set of their own.
        const int empId = all.Value(row, empField).toInt();
        TQmClientDataSet one;
        // The single-employee data set gets the same field definitions, sizes and decimals, so the
        // template's d0 fields find their columns.
        for (int f = 0; f < all.FieldCount(); ++f) {
            const TField* field = all.Field(f);
            one.AddFieldDef(field->Kind(), field->FieldName(), field->Size(), true, field->DisplayLabel())
                ->SetDecimals(field->Decimals());
        }
        one.CreateDataSet();
        QString name;
        for (; row < all.RecordCount() && all.Value(row, empField).toInt() == empId; ++row) {
            one.DataSet().Append();
            for (int f = 0; f < all.FieldCount(); ++f)
                one.DataSet().FieldByName(all.Field(f)->FieldName())->SetValue(all.Value(row, f));
            one.DataSet().Post();
            // Every row of the run has the same Code and Name, so the last row names the file as
            // Code-Name-Period.
            name = QStringLiteral("%1-%2-%3")
                       .arg(all.Value(row, all.FieldByName(QStringLiteral("Code"))->Index()).toString(),
                            all.Value(row, all.FieldByName(QStringLiteral("Name"))->Index()).toString(), m_period);
        }
        TReport report;
        report.SetTemplate(slipTemplate);
        report.AddDataSets({&one.DataSet()});
        const TReportDocument doc = report.Prepare();
        const QString file = QDir(folder).filePath(SafeFileName(name) + QStringLiteral(".pdf"));
        QString error;
        // The first failed export stops the loop with the file name and the exporter's message;
        // files already written stay in the folder.
        if (!TReportExporter::ExportPdf(doc, file, &error))
            throw TQmError::WithDetails(QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(file)), error);
        ++written;
    }
    // One PDF per employee with at least one slip row, and 0 when Open found nothing.
    return written;
}

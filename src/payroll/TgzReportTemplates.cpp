/*
 * Builds the heading row that salary prints carry, and the default list template of the salary
 * report groups. A window calls PrintUnderHeading with its grid's rows and columns, and the print
 * hook receives the rows as d0 and a one-record heading set as d1. The registered builder
 * SalaryList then turns the rows, that heading and the visible grid columns into a list template.
 * Its title comes from d1, and department rows get grand totals over the hidden Top fields.
 */
#include "payroll/TgzReportTemplates.h"

#include "data/TEntitySet.h"
#include "data/TQmClientDataSet.h"
#include "payroll/TgzTotalByMonthSet.h"
#include "reports/TDefaultTemplates.h"
#include "reports/TReportGroups.h"

namespace {

const QString kTitle = QStringLiteral("Title");
const QString kByDepartment = QStringLiteral("ByDepartment");

// The pay sheet (20000 + set), the item summary (40000 + set), the history (50000 + set) and
// the month summary. Registered here, where the windows' heading rows are made, so that the
// builders are linked into every program that prints salary lists.
[[maybe_unused]] const bool kRegistered = [] {
    // Runs once, at static initialization, and makes SalaryList the builder of each of these four
    // groups.
    for (int group : {20000, 36, 40000, 50000})
        RegisterDefaultTemplate(group, &TgzReportTemplates::SalaryList);
    return true;
}();

} // namespace

std::unique_ptr<TQmClientDataSet> TgzReportTemplates::Heading(const QString& title, bool byDepartment,
                                                              const QList<QPair<QString, QString>>& lines)
{
    // Field order matters: Title is field 0, ByDepartment is field 1, and caption i becomes field
    // i + 2, named Line<i+1>. The value loop below relies on this order.
    auto heading = std::make_unique<TQmClientDataSet>();
    heading->AddFieldDef(TFieldKind::WideString, kTitle, 100, false);
    heading->AddField(TFieldKind::Boolean, kByDepartment, false);
    for (int i = 0; i < lines.size(); ++i)
        heading->AddFieldDef(TFieldKind::WideString, QStringLiteral("Line%1").arg(i + 1), 100, true, lines[i].first);
    heading->CreateDataSet();
    TDataSet& set = heading->DataSet();
    set.Append();
    set.FieldByName(kTitle)->SetValue(title);
    set.FieldByName(kByDepartment)->SetValue(byDepartment);
    for (int i = 0; i < lines.size(); ++i)
        set.Field(i + 2)->SetValue(lines[i].second);
    set.Post();
    return heading;
}

void TgzReportTemplates::PrintUnderHeading(int reportGroup, TDataSet& rows, const QString& title, bool byDepartment,
                                           const QList<QPair<QString, QString>>& lines,
                                           const QList<TGridColumn>& columns)
{
    if (!PrintHook() || !rows.Active())
        return;
    // The heading set is destroyed when this method returns, so the hook must be done with d1
    // before the call ends.
    const auto heading = Heading(title, byDepartment, lines);
    PrintHook()(reportGroup, {&rows, &heading->DataSet()}, columns);
}

TReportTemplate TgzReportTemplates::SalaryList(int group, const QList<const TDataSet*>& dataSets,
                                               const QList<TGridColumn>& columns)
{
    // QList::value gives a null pointer when no data set is passed, and the template is then
    // empty.
    const TDataSet* rows = dataSets.value(0);
    if (!rows)
        return TReportTemplate();
    const TDataSet* heading = dataSets.value(1);
    const TField* title = heading ? heading->FindField(kTitle) : nullptr;
    const TField* byDepartment = heading ? heading->FindField(kByDepartment) : nullptr;
    QStringList names;
    QList<int> widths;
    // The row key is no reading matter, and one month's sheet has its month in the title.
    QStringList left = {QStringLiteral("Id")};
    // Only a month's pay sheet (groups between 20000 and 30000) also drops YearX and MonthX. For
    // example, group 20003 drops Id, YearX and MonthX, while group 40003 drops only Id. The match
    // ignores case, and hidden columns are skipped.
    if (group > 20000 && group < 30000)
        left << QStringLiteral("YearX") << QStringLiteral("MonthX");
    for (const TGridColumn& c : columns)
        if (c.visible && !left.contains(c.field, Qt::CaseInsensitive)) {
            names << c.field;
            widths << c.width;
        }
    const QString name = ReportGroupOf(group).Name;
    TReportTemplate t = TDefaultTemplates::ListTemplate(*rows, name, heading != nullptr, names, widths);
    // The default title object carries the group's name as its text. That object is rebound to the
    // heading's Title field, but only when d1 has one.
    if (title)
        if (TReportBand* band = t.FindBand(TReportBand::Kind::ReportTitle))
            for (TReportObject& o : band->Objects)
                if (o.Content == name)
                    o.Content = QStringLiteral("[d1.%1]").arg(kTitle);
    // byDepartment can only be found when heading is set, so the dereference of heading is
    // guarded. The flag is read from the heading's first record.
    const bool branches =
        byDepartment && heading->RecordCount() > 0 && heading->Value(0, byDepartment->Index()).toBool();
    TDefaultTemplates::FormatNumbers(t, *rows, QStringLiteral(",0.00"), true);
    // Rows of departments hold their sub-departments: the grand total adds the top-level
    // rows only (the hidden Top<field> columns of the summaries).
    if (branches)
        if (TReportBand* summary = t.FindBand(TReportBand::Kind::ReportSummary))
            for (TReportObject& o : summary->Objects)
                if (o.Name.startsWith(QLatin1String("Sum_"))) {
                    // Strips the four-character Sum_ prefix: Sum_Jan becomes Jan, and when rows
                    // has TopJan the total reads [SUM(d0.TopJan)]. Amounts without a Top field
                    // keep their plain sum.
                    const QString field = o.Name.mid(4);
                    if (rows->FindField(TgzTotalByMonthSet::kTopPrefix + field))
                        o.Content = QStringLiteral("[SUM(d0.%1%2)]").arg(TgzTotalByMonthSet::kTopPrefix, field);
                }
    return t;
}

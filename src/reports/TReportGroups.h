#pragma once

#include "data/TGridLayout.h"
#include "reports/TReportTemplate.h"

#include <QList>
#include <QString>
#include <functional>

class TDataSet;

// The report groups: the number a printing window passes to PrintReport. Templates are
// stored per group in table report.
struct TReportGroup
{
    int Group = 0;
    QString Name;      // "在职人员列表"
    bool List = false; // a list (d0 the rows, d1 the criteria row) or one record (d0)
    int RowsSet = 0;   // a list whose rows are d1 prints d0's current row as its heading
};

// Every fixed group, in number order. The salary groups are ranges: 20000, 40000 and
// 50000 plus the key of an account set.
const QList<TReportGroup>& ReportGroups();
// The group of that number (a salary range included); an unknown number gives a list group
// named "报表" with Group set.
TReportGroup ReportGroupOf(int group);
bool IsKnownReportGroup(int group);

// Builds the default template of a group from the data sets and grid columns handed to
// PrintReport.
using TDefaultTemplateBuilder = std::function<TReportTemplate(int group, const QList<const TDataSet*>& dataSets,
                                                              const QList<TGridColumn>& columns)>;

// A module contributes the default template of one of its groups; a later registration
// replaces an earlier one. A builder registered under 20000, 40000 or 50000 serves every
// salary group of that range. Groups without their own builder print with the generic list
// template (list groups) or card template (one-record groups).
void RegisterDefaultTemplate(int group, TDefaultTemplateBuilder builder);
// The default template of the group for these data sets (none: an empty template). A list
// shows the visible `columns` in their order and relative widths (a list window's grid);
// without them, d0's visible fields. A card prints d1's pictures after it when d1 has any.
TReportTemplate DefaultTemplate(int group, const QList<const TDataSet*>& dataSets,
                                const QList<TGridColumn>& columns = {});

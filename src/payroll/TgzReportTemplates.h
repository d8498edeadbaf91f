#pragma once

#include "data/TGridLayout.h"
#include "reports/TReportTemplate.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class TDataSet;
class TQmClientDataSet;

// The default templates of the salary lists (the pay sheet, an employee's or a department's
// pay history and the two summaries): the grid's columns but the row key (and the month's
// year and month on a month's sheet), amounts as ",0.00", a "合计" line with each amount
// column's sum, and the heading row d1 the window hands over: its hidden
// Title prints as the report's title, its other fields as the line under it. Department
// summaries print no 合计 line: their rows hold the departments below them as well.
class TgzReportTemplates
{
public:
    // The heading row of a salary print: the title, whether the rows are department branches,
    // and the "caption：value" pairs shown under the title.
    static std::unique_ptr<TQmClientDataSet> Heading(const QString& title, bool byDepartment,
                                                     const QList<QPair<QString, QString>>& lines = {});

    // Prints the rows (d0) under their heading (d1) through the report group, when the rows
    // are read and a printer is hooked in.
    static void PrintUnderHeading(int reportGroup, TDataSet& rows, const QString& title, bool byDepartment,
                                  const QList<QPair<QString, QString>>& lines, const QList<TGridColumn>& columns);

    static TReportTemplate SalaryList(int group, const QList<const TDataSet*>& dataSets,
                                      const QList<TGridColumn>& columns);
};

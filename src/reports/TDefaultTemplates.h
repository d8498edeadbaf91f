#pragma once

#include "reports/TReportTemplate.h"

#include <QString>
#include <QStringList>

class TDataSet;

// The two templates every data set can print with before anyone designs one.
class TDefaultTemplates
{
public:
    // A list: the title, the criteria row d1 as one line of "caption：value" for its filled
    // fields (when `withCriteria`), a table of the columns, one line a row (a longer value is
    // cut at its cell, never wrapped), landscape when portrait is too narrow, the company and
    // the date in the page header, "第 n 页 共 m 页" in the page footer and the row count at
    // the end. `columns` names the fields to show in their order; empty: the data set's
    // visible fields. `widths` are the columns' relative widths (a grid's pixels), parallel
    // to `columns`; without them the widths follow the fields' sizes. With `rowsSet` 1 the
    // rows are d1 and the heading line shows d0's current row (a master and its details).
    static TReportTemplate ListTemplate(const TDataSet& rows, const QString& title, bool withCriteria = true,
                                        const QStringList& columns = {}, const QList<int>& widths = {},
                                        int rowsSet = 0);

    // One record per card: "caption" and value boxes for every visible field of d0's rows,
    // as many pairs a line (one to three) and as low lines as keep the card on one page;
    // memos get a growing box across the page and the first picture field prints at the top
    // right. With `images` (the set handed as d1, holding a picture field) the card prints
    // in the report title and every row of d1 follows it: its texts above its picture.
    static TReportTemplate CardTemplate(const TDataSet& record, const QString& title, const TDataSet* images = nullptr);

    // Gives the amount cells (floating-point fields) of a list made by ListTemplate the
    // display format and, with `totals`, a "合计" line under the table with each amount
    // column's sum in its column. Whole numbers (keys, years, counts) keep their own look.
    static void FormatNumbers(TReportTemplate& t, const TDataSet& rows, const QString& format, bool totals);

    // The natural width of a field's column in characters, from its kind and size.
    static int FieldChars(const TDataSet& set, int field);
};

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
    // fields (when `withCriteria`), a table of the columns with widths in proportion to the
    // fields' sizes (landscape when portrait is too narrow), the company and the date in the
    // page header, "第 n 页 共 m 页" in the page footer and the row count at the end.
    // `columns` names the fields to show in their order; empty: the data set's visible fields.
    static TReportTemplate ListTemplate(const TDataSet& rows, const QString& title, bool withCriteria = true,
                                        const QStringList& columns = {});

    // One record per card: "caption" and value boxes for every visible field of d0's rows,
    // two pairs a line when one would not fit the page; long texts get a full line each and
    // the first picture field prints at the top right.
    static TReportTemplate CardTemplate(const TDataSet& record, const QString& title);

    // The natural width of a field's column in characters, from its kind and size.
    static int FieldChars(const TDataSet& set, int field);
};

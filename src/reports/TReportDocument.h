#pragma once

#include "reports/TReportPage.h"

#include <QList>
#include <QString>
#include <QStringList>

// The result of laying out a report: its pages, ready for any device, and the faults the
// template showed (each described once).
class TReportDocument
{
public:
    // A column of the master data band: the horizontal extent of one of its text objects.
    struct Column
    {
        int object = -1;
        double left = 0;
        double right = 0;
    };

    QString Title;
    QList<TReportPage> Pages;
    QStringList Problems;
    QList<Column> DataColumns; // left to right

    int PageCount() const { return int(Pages.size()); }
    bool HasProblems() const { return !Problems.isEmpty(); }
    // One message for the user about every fault, or empty.
    QString ProblemMessage() const;
    // The texts of a page top to bottom, left to right; lines of one object joined by "\n".
    QStringList PageTexts(int page) const;
};

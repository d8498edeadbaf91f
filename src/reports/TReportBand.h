#pragma once

#include "reports/TReportObject.h"

#include <QList>
#include <QString>

// A horizontal strip of a report page that the engine prints at set moments.
//
// ReportTitle   once, on the first page below the page header
// PageHeader    at the top of every page (of the first one unless PrintOnFirstPage is off)
// ColumnHeader  above the data rows, again on every page that continues them
// GroupHeader   before every group of rows; the group changes with the value of Condition
// MasterData    once per row of the data set named DataSet ("d0"); without a data set, once
// GroupFooter   after every group of the GroupHeader of the same Group level
// PageFooter    at the bottom of every page
// ReportSummary once, after the last row
class TReportBand
{
public:
    enum class Kind
    {
        ReportTitle,
        PageHeader,
        ColumnHeader,
        GroupHeader,
        MasterData,
        GroupFooter,
        PageFooter,
        ReportSummary
    };

    Kind BandKind = Kind::MasterData;
    double Height = 8; // millimetres
    QList<TReportObject> Objects;

    QString DataSet;                // MasterData
    QString Condition;              // GroupHeader: an expression such as "[d0.DeptName]"
    int Group = 0;                  // GroupHeader, GroupFooter: nesting level, 0 for the outermost group
    bool StartNewPage = false;      // GroupHeader: every group begins on a new page
    bool RepeatOnEveryPage = false; // GroupHeader: repeated on every page its group continues on
    bool PrintOnFirstPage = true;   // PageHeader, PageFooter

    bool IsGroupBand() const { return BandKind == Kind::GroupHeader || BandKind == Kind::GroupFooter; }
    // The place of the band in printing order: kind, then group level (footers inside out).
    int SortKey() const;

    static QString KindName(Kind kind);
    static bool KindFromName(const QString& name, Kind* kind);
    static QString KindCaption(Kind kind);

    friend bool operator==(const TReportBand&, const TReportBand&) = default;
};

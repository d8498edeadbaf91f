#pragma once

#include "reports/TReportBand.h"
#include "reports/TReportPageSetup.h"

#include <QList>
#include <QString>

// A report template: page setup and bands. It is a plain value; the designer edits it,
// TTemplateXml stores it, TReportEngine prints it.
class TReportTemplate
{
public:
    QString Title;
    TReportPageSetup Page;
    QList<TReportBand> Bands; // in printing order after SortBands

    bool IsEmpty() const { return Bands.isEmpty(); }
    void Clear() { *this = TReportTemplate(); }

    // The first band of the kind (group bands: of level 0), or null.
    const TReportBand* FindBand(TReportBand::Kind kind) const;
    TReportBand* FindBand(TReportBand::Kind kind);
    const TReportBand* GroupHeader(int level) const;
    const TReportBand* GroupFooter(int level) const;
    // Group levels run from 0 to GroupCount() - 1 without gaps in a sound template.
    int GroupCount() const;

    // Adds a band at its place in printing order and returns it.
    TReportBand& AddBand(TReportBand::Kind kind, double height);
    // Puts the bands into printing order (stable for bands of one kind).
    void SortBands();

    friend bool operator==(const TReportTemplate&, const TReportTemplate&) = default;
};

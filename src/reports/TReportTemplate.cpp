#include "reports/TReportTemplate.h"

#include <algorithm>

const TReportBand* TReportTemplate::FindBand(TReportBand::Kind kind) const
{
    for (const TReportBand& band : Bands)
        if (band.BandKind == kind)
            return &band;
    return nullptr;
}

TReportBand* TReportTemplate::FindBand(TReportBand::Kind kind)
{
    return const_cast<TReportBand*>(std::as_const(*this).FindBand(kind));
}

const TReportBand* TReportTemplate::GroupHeader(int level) const
{
    for (const TReportBand& band : Bands)
        if (band.BandKind == TReportBand::Kind::GroupHeader && band.Group == level)
            return &band;
    return nullptr;
}

const TReportBand* TReportTemplate::GroupFooter(int level) const
{
    for (const TReportBand& band : Bands)
        if (band.BandKind == TReportBand::Kind::GroupFooter && band.Group == level)
            return &band;
    return nullptr;
}

int TReportTemplate::GroupCount() const
{
    int count = 0;
    while (GroupHeader(count))
        ++count;
    return count;
}

TReportBand& TReportTemplate::AddBand(TReportBand::Kind kind, double height)
{
    TReportBand band;
    band.BandKind = kind;
    band.Height = height;
    if (band.IsGroupBand()) {
        int level = 0;
        while (kind == TReportBand::Kind::GroupHeader ? GroupHeader(level) : GroupFooter(level))
            ++level;
        band.Group = level;
    }
    if (kind == TReportBand::Kind::MasterData)
        band.DataSet = QStringLiteral("d0");
    const auto at = std::upper_bound(Bands.begin(), Bands.end(), band.SortKey(),
                                     [](int key, const TReportBand& b) { return key < b.SortKey(); });
    return *Bands.insert(at, band);
}

void TReportTemplate::SortBands()
{
    std::stable_sort(Bands.begin(), Bands.end(),
                     [](const TReportBand& a, const TReportBand& b) { return a.SortKey() < b.SortKey(); });
}

#include "reports/TReportBand.h"

#include <array>

namespace {

struct BandKindInfo
{
    TReportBand::Kind kind;
    const char* name;
    const char* caption;
};

constexpr std::array<BandKindInfo, 8> kBandKinds{{
    {TReportBand::Kind::ReportTitle, "reportTitle", "报表标题"},
    {TReportBand::Kind::PageHeader, "pageHeader", "页眉"},
    {TReportBand::Kind::ColumnHeader, "columnHeader", "列标题"},
    {TReportBand::Kind::GroupHeader, "groupHeader", "分组页眉"},
    {TReportBand::Kind::MasterData, "masterData", "主数据"},
    {TReportBand::Kind::GroupFooter, "groupFooter", "分组页脚"},
    {TReportBand::Kind::PageFooter, "pageFooter", "页脚"},
    {TReportBand::Kind::ReportSummary, "reportSummary", "报表合计"},
}};

constexpr int kMaxGroups = 1000;

} // namespace

int TReportBand::SortKey() const
{
    const int kind = int(BandKind) * kMaxGroups * 2;
    if (BandKind == Kind::GroupHeader)
        return kind + Group;
    if (BandKind == Kind::GroupFooter)
        return kind + kMaxGroups - Group; // inner groups close first
    return kind;
}

QString TReportBand::KindName(Kind kind)
{
    for (const BandKindInfo& info : kBandKinds)
        if (info.kind == kind)
            return QLatin1String(info.name);
    return QString();
}

bool TReportBand::KindFromName(const QString& name, Kind* kind)
{
    for (const BandKindInfo& info : kBandKinds)
        if (name == QLatin1String(info.name)) {
            *kind = info.kind;
            return true;
        }
    return false;
}

QString TReportBand::KindCaption(Kind kind)
{
    for (const BandKindInfo& info : kBandKinds)
        if (info.kind == kind)
            return QString::fromUtf8(info.caption);
    return QString();
}

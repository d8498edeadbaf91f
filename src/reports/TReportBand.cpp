#include "reports/TReportBand.h"

#include "reports/TKindName.h"

namespace {

constexpr std::array<TKindName<TReportBand::Kind>, 8> kBandKinds{{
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
    return NameOfKind(kBandKinds, kind);
}

bool TReportBand::KindFromName(const QString& name, Kind* kind)
{
    return KindOfName(kBandKinds, name, kind);
}

QString TReportBand::KindCaption(Kind kind)
{
    return CaptionOfKind(kBandKinds, kind);
}

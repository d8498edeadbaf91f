#include "reports/TReportPageSetup.h"

#include <algorithm>
#include <array>

namespace {

struct PaperInfo
{
    TReportPageSetup::Paper paper;
    const char* name;
    double width;
    double height;
};

constexpr std::array<PaperInfo, 7> kPapers{{
    {TReportPageSetup::Paper::A3, "A3", 297, 420},
    {TReportPageSetup::Paper::A4, "A4", 210, 297},
    {TReportPageSetup::Paper::A5, "A5", 148, 210},
    {TReportPageSetup::Paper::B5, "B5", 176, 250},
    {TReportPageSetup::Paper::Letter, "Letter", 215.9, 279.4},
    {TReportPageSetup::Paper::Legal, "Legal", 215.9, 355.6},
    {TReportPageSetup::Paper::Custom, "Custom", 0, 0},
}};

double Side(double v)
{
    if (!(v >= TReportPageSetup::kMinSide)) // NaN too
        return TReportPageSetup::kMinSide;
    return std::min(v, TReportPageSetup::kMaxSide);
}

} // namespace

QSizeF TReportPageSetup::PaperDimensions(Paper paper)
{
    for (const PaperInfo& info : kPapers)
        if (info.paper == paper && info.width > 0)
            return {info.width, info.height};
    return {210, 297};
}

QSizeF TReportPageSetup::PageSize() const
{
    const QSizeF portrait = PaperSize == Paper::Custom ? QSizeF(Side(CustomSize.width()), Side(CustomSize.height()))
                                                       : PaperDimensions(PaperSize);
    return Landscape ? portrait.transposed() : portrait;
}

QRectF TReportPageSetup::PrintableRect() const
{
    const QSizeF size = PageSize();
    auto clampPair = [](double a, double b, double side) {
        a = a > 0 ? a : 0; // NaN and negatives become 0
        b = b > 0 ? b : 0;
        const double most = side * 0.8;
        if (a + b > most) {
            const double scale = most / (a + b);
            a *= scale;
            b *= scale;
        }
        return std::pair{a, b};
    };
    const auto [left, right] = clampPair(Margins.left(), Margins.right(), size.width());
    const auto [top, bottom] = clampPair(Margins.top(), Margins.bottom(), size.height());
    return QRectF(left, top, size.width() - left - right, size.height() - top - bottom);
}

QString TReportPageSetup::PaperName(Paper paper)
{
    for (const PaperInfo& info : kPapers)
        if (info.paper == paper)
            return QLatin1String(info.name);
    return QStringLiteral("A4");
}

bool TReportPageSetup::PaperFromName(const QString& name, Paper* paper)
{
    for (const PaperInfo& info : kPapers)
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0) {
            *paper = info.paper;
            return true;
        }
    return false;
}

#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Paper, orientation and margins of a template, in millimetres.
class TReportPageSetup
{
public:
    enum class Paper
    {
        A3,
        A4,
        A5,
        B5,
        Letter,
        Legal,
        Custom
    };

    // Sizes the engine accepts; a stored value outside is brought inside.
    static constexpr double kMinSide = 20;
    static constexpr double kMaxSide = 2000;

    Paper PaperSize = Paper::A4;
    QSizeF CustomSize{210, 297}; // width and height in portrait, for Paper::Custom
    bool Landscape = false;
    QMarginsF Margins{10, 10, 10, 10};

    // The sheet as printed (landscape swaps the sides).
    QSizeF PageSize() const;
    // The area inside the margins. Margins that leave less than a fifth of the sheet are
    // reduced so that something can always be printed.
    QRectF PrintableRect() const;

    static QSizeF PaperDimensions(Paper paper); // portrait
    static QString PaperName(Paper paper);
    static bool PaperFromName(const QString& name, Paper* paper);

    friend bool operator==(const TReportPageSetup&, const TReportPageSetup&) = default;
};

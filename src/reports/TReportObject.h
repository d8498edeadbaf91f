#pragma once

#include "reports/TReportFont.h"
#include "reports/TReportFrame.h"

#include <QColor>
#include <QRectF>
#include <QString>

// One object on a band. Geometry is in millimetres relative to the band's top-left corner.
//
// Text:    Content is static text with embedded [expressions].
// Field:   Content names one data field, "d0.Name"; it prints that field's value.
// Picture: Content names a blob field, "d0.Photo", or, with PictureFromFile, an image file.
// Line:    from the top-left to the bottom-right corner of Geometry (a zero width or height
//          makes it vertical or horizontal); drawn with Frame.Width and Frame.Color.
// Rect:    a box with Frame on every side and an optional Fill.
class TReportObject
{
public:
    enum class Kind
    {
        Text,
        Field,
        Picture,
        Line,
        Rect
    };
    enum class PictureMode
    {
        Zoom,
        Stretch
    };

    Kind ObjectKind = Kind::Text;
    QString Name;
    QRectF Geometry;
    QString Content;

    TReportFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    TReportFrame Frame;
    QColor TextColor = Qt::black;
    QColor Fill; // invalid: transparent
    bool WordWrap = false;
    // The object grows downwards to show all of its text; its band grows with it.
    bool CanGrow = false;
    // The object's bottom follows its band's bottom when another object made the band grow,
    // so that the cells of a table row keep one height.
    bool StretchWithBand = false;
    // Applies to every value printed by the object: numbers like ",0.00" or "0.0", dates
    // like "yyyy-MM-dd", truth values like "是;否".
    QString DisplayFormat;

    bool PictureFromFile = false;
    PictureMode Picture = PictureMode::Zoom;

    // The text an object of the kind evaluates: a field object's content as an expression.
    QString ExpressionText() const;
    bool PrintsText() const { return ObjectKind == Kind::Text || ObjectKind == Kind::Field; }

    // Names used in template files and shown by the designer.
    static QString KindName(Kind kind);
    static bool KindFromName(const QString& name, Kind* kind);
    static QString KindCaption(Kind kind);

    friend bool operator==(const TReportObject&, const TReportObject&) = default;
};

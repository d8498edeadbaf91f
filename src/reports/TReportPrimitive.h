#pragma once

#include "reports/TReportBand.h"
#include "reports/TReportFont.h"
#include "reports/TReportFrame.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

// One positioned thing on a laid-out page, in millimetres from the page's top-left corner.
// Text comes already broken into lines, each with its own position, so that every device
// prints the same lines in the same places.
class TReportPrimitive
{
public:
    enum class Kind
    {
        Text,
        Line,
        Rect,
        Image
    };

    struct TextLine
    {
        QString text;
        double x = 0;        // from Rect's left edge
        double baseline = 0; // from Rect's top edge
        double width = 0;
    };

    Kind PrimitiveKind = Kind::Text;
    // Text, Rect, Image: the object's box. Line: from the top-left to the bottom-right corner.
    QRectF Rect;

    QString Text; // the whole text, lines joined by "\n"
    // The text before it was broken into lines (only set when it was broken).
    QString Unbroken;
    QList<TextLine> Lines;
    TReportFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool Clip = false; // some text reaches beyond the box

    QColor Color = Qt::black; // text, or a line
    QColor Fill;              // invalid: none
    TReportFrame Frame;       // also a Line's width and a Rect's border
    QImage Image;
    bool KeepAspect = true;

    // Where it came from, for exports that rebuild a table.
    TReportBand::Kind Band = TReportBand::Kind::MasterData;
    int Row = -1;    // the data row of a master data band
    int Object = -1; // the object's position in its band
    QVariant Value;  // the value itself when the text is one field or total
};

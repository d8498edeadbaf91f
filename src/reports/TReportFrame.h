#pragma once

#include <QColor>

// The frame lines drawn along the edges of a report object.
class TReportFrame
{
public:
    enum Side
    {
        None = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        All = 15
    };

    int Sides = None;   // a combination of Side
    double Width = 0.2; // millimetres
    QColor Color = Qt::black;

    bool IsVisible() const { return Sides != None && Width > 0; }

    friend bool operator==(const TReportFrame&, const TReportFrame&) = default;
};

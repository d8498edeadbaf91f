#pragma once

#include "reports/TReportPrimitive.h"

#include <QList>
#include <QSizeF>

// One laid-out page: its size and what is printed on it, in drawing order.
class TReportPage
{
public:
    QSizeF Size; // millimetres
    QList<TReportPrimitive> Primitives;
};

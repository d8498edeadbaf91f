#pragma once

#include "reports/TReportDocument.h"

#include <QList>
#include <QStringList>

class TDataSet;
class TReportTemplate;

// What a report template prints: the content of every object, band by band, in their order.
QStringList TemplateContents(const TReportTemplate& report);
// The template laid out over the data sets (d0, d1, ...) for the company 东方公司.
TReportDocument PreparedReport(const TReportTemplate& t, const QList<const TDataSet*>& dataSets);

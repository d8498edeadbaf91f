#pragma once

#include <QStringList>

class TReportTemplate;

// What a report template prints: the content of every object, band by band, in their order.
QStringList TemplateContents(const TReportTemplate& report);

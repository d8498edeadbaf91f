#include "support/TemplateContents.h"

#include "reports/TReportTemplate.h"

QStringList TemplateContents(const TReportTemplate& report)
{
    QStringList contents;
    for (const TReportBand& band : report.Bands)
        for (const TReportObject& object : band.Objects)
            contents << object.Content;
    return contents;
}

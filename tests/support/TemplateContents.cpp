#include "support/TemplateContents.h"

#include "reports/TReport.h"
#include "reports/TReportTemplate.h"

QStringList TemplateContents(const TReportTemplate& report)
{
    QStringList contents;
    for (const TReportBand& band : report.Bands)
        for (const TReportObject& object : band.Objects)
            contents << object.Content;
    return contents;
}

TReportDocument PreparedReport(const TReportTemplate& t, const QList<const TDataSet*>& dataSets)
{
    TReport report;
    report.SetTemplate(t);
    report.AddDataSets(dataSets);
    report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方公司"));
    return report.Prepare();
}

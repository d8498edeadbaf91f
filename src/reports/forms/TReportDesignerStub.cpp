// Stands in for the report designer until the designer window joins this build.
#include "reports/forms/TReportDesignerFrm.h"

#include "data/TMessages.h"

bool DesignReportTemplate(QByteArray&, const QList<TDataSet*>&, std::function<bool(const QByteArray&)>, QWidget*)
{
    ShowNotAvailable(QStringLiteral("报表设计"));
    return false;
}

#include "reports/TReport.h"

#include "data/TMessages.h"
#include "reports/TReportEngine.h"
#include "reports/TTemplateXml.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"

TReport::TReport() = default;

bool TReport::LoadTemplate(const QByteArray& xml, QString* error)
{
    if (xml.trimmed().isEmpty()) {
        m_template.Clear();
        return true;
    }
    return TTemplateXml::Load(xml, &m_template, error);
}

QByteArray TReport::SaveTemplate() const
{
    return TTemplateXml::Save(m_template);
}

void TReport::AddDataSets(const QList<const TDataSet*>& dataSets)
{
    for (const TDataSet* set : dataSets)
        m_data.AddDataSet(set);
}

void TReport::SetProgramVariables()
{
    const TCompany& company = CompanyProfile();
    SetVariable(QStringLiteral("u_Company"), company.CompanyName);
    SetVariable(QStringLiteral("u_Tel"), company.Tel);
    SetVariable(QStringLiteral("u_Fax"), company.Fax);
    SetVariable(QStringLiteral("u_Address"), company.Address);
    SetVariable(QStringLiteral("u_Zip"), company.Zip);
    SetVariable(QStringLiteral("u_Operator"), CurrentOperator().LoginId);
}

TReportDocument TReport::Prepare() const
{
    TReportData data = m_data;
    data.SetNow(m_data.Now());
    return TReportEngine(m_template, data).Run();
}

TReportDocument TReport::PrepareAndReport() const
{
    TReportDocument doc = Prepare();
    if (doc.HasProblems())
        ShowInfo(doc.ProblemMessage());
    return doc;
}

#pragma once

#include "reports/TReportData.h"
#include "reports/TReportDocument.h"
#include "reports/TReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TDataSet;

// A report as the windows use it: one template, the data sets handed to it (d0, d1, ... by
// position) and its variables. Prepare lays it out afresh every time, so printing after a
// preview gives the same pages.
class TReport
{
public:
    TReport();

    TReportTemplate& Template() { return m_template; }
    const TReportTemplate& Template() const { return m_template; }
    void SetTemplate(const TReportTemplate& report) { m_template = report; }
    // The stored form (the Fr3File column, a template file). Empty bytes make an empty
    // template; malformed ones leave an empty template and give false and the message.
    bool LoadTemplate(const QByteArray& xml, QString* error);
    QByteArray SaveTemplate() const;

    // Adds the data sets after those already handed in, naming them by position.
    void AddDataSets(const QList<const TDataSet*>& dataSets);
    void ClearDataSets() { m_data.ClearDataSets(); }
    int DataSetCount() const { return m_data.DataSetCount(); }
    const TDataSet* DataSet(int index) const { return m_data.DataSet(index); }

    void SetVariable(const QString& name, const QString& value) { m_data.SetVariable(name, value); }
    QString Variable(const QString& name) const { return m_data.Variable(name); }
    // u_Company, u_Tel, u_Fax, u_Address, u_Zip from the company profile, u_Operator from
    // the operator logged in.
    void SetProgramVariables();

    const TReportData& Data() const { return m_data; }
    TReportData& Data() { return m_data; }

    // A fresh layout of the template over the data; its Problems say what was wrong with
    // the template (the places print "#错误").
    TReportDocument Prepare() const;
    // Prepare, then one message (ShowInfo) about the template's faults when it has any:
    // never a box in the middle of a layout.
    TReportDocument PrepareAndReport() const;

private:
    TReportTemplate m_template;
    TReportData m_data;
};

#include "reports/TReportData.h"

int TReportData::DataSetIndex(const QString& name) const
{
    const QString n = name.trimmed();
    if (n.size() < 2 || (n[0] != QLatin1Char('d') && n[0] != QLatin1Char('D')))
        return -1;
    bool ok = false;
    const int index = n.mid(1).toInt(&ok);
    if (!ok || index < 0 || index >= m_dataSets.size() || !n.mid(1).front().isDigit())
        return -1;
    return m_dataSets[index] ? index : -1;
}

void TReportData::SetVariable(const QString& name, const QString& value)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return;
    m_variables.insert(key, value.isEmpty() ? QStringLiteral(" ") : value);
}

bool TReportData::HasVariable(const QString& name) const
{
    return m_variables.contains(name.trimmed().toLower());
}

QString TReportData::Variable(const QString& name) const
{
    return m_variables.value(name.trimmed().toLower());
}

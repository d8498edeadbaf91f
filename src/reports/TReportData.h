#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

class TDataSet;

// What a report prints from: the data sets handed to it, named "d0", "d1", ... by position,
// and the report variables (name -> text). The data sets belong to the caller and must
// outlive every layout made from them.
class TReportData
{
public:
    void AddDataSet(const TDataSet* dataSet) { m_dataSets.append(dataSet); }
    void ClearDataSets() { m_dataSets.clear(); }
    int DataSetCount() const { return int(m_dataSets.size()); }
    const TDataSet* DataSet(int index) const { return m_dataSets.value(index); }
    static QString DataSetName(int index) { return QStringLiteral("d%1").arg(index); }
    // The position of a data set name ("d1" -> 1, letter case ignored), -1 for no such set.
    int DataSetIndex(const QString& name) const;

    // An empty value is stored as one space, so that a template line never collapses;
    // an empty name is ignored. Names are matched without regard to letter case.
    void SetVariable(const QString& name, const QString& value);
    bool HasVariable(const QString& name) const;
    QString Variable(const QString& name) const;
    const QMap<QString, QString>& Variables() const { return m_variables; }

    // The moment [Date] and [Time] print; fixed per layout so that every page agrees.
    QDateTime Now() const { return m_now.isValid() ? m_now : QDateTime::currentDateTime(); }
    void SetNow(const QDateTime& now) { m_now = now; }

private:
    QList<const TDataSet*> m_dataSets;
    QMap<QString, QString> m_variables; // lower-case name -> value
    QDateTime m_now;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

class QWidget;
class TDataSet;

// Opens the report designer modally on a template (XML as stored in table report; empty for
// a template never designed) with the data sets handed to the report (d0, d1, ...) in its
// field list. Saving into the database calls `saveToDatabase` with the designed template
// (a file opened in the designer is thus stored under the template being designed); on
// return `templateXml` holds the last designed state. True when it was saved at least once.
bool DesignReportTemplate(QByteArray& templateXml, const QList<TDataSet*>& dataSets,
                          std::function<bool(const QByteArray&)> saveToDatabase, QWidget* parent);

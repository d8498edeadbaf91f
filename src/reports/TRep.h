#pragma once

#include "data/TGridLayout.h"
#include "reports/TReport.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TDataSet;

// A report bound to the template store (table report): the templates of a group are created,
// renamed, deleted, loaded and saved here; the windows add the preview and the designer.
class TRep
{
public:
    TRep();
    virtual ~TRep();
    TRep(const TRep&) = delete;
    TRep& operator=(const TRep&) = delete;

    TReport& Report() { return m_report; }
    const TReport& Report() const { return m_report; }

    // An empty value is stored as one space; an empty name is ignored.
    void SetVariable(const QString& name, const QString& value);
    // The data sets in order, named d0, d1, ... after those already handed in.
    void AddDataSets(const QList<TDataSet*>& dataSets);
    QList<TDataSet*> DataSets() const { return m_dataSets; }
    // The columns the printing list window shows, for its default template.
    void SetColumns(const QList<TGridColumn>& columns) { m_columns = columns; }
    const QList<TGridColumn>& Columns() const { return m_columns; }

    // Reads the template of that Id into the report (an empty or missing blob: an empty
    // report) and makes Id the current template, the one SaveToDatabase writes. A malformed
    // template leaves an empty report, shows the fault and gives false.
    bool LoadTemplate(int id);
    int CurrentTemplateId() const { return m_currentId; }
    // The stored bytes of a template (empty for a template never designed).
    static QByteArray TemplateBytes(int id);
    // Writes the bytes as the current template's content; a row deleted in the meantime is
    // stored again under the same Id, group and title. True when the row was written.
    bool SaveToDatabase(const QByteArray& xml);

    // A new template row of the group under the next key, without content; returns its Id.
    static int AddTemplate(const QString& title, int group, const QByteArray& content = QByteArray());
    static void RenameTemplate(int id, const QString& title);
    static void DeleteTemplate(int id);
    static void ReplaceTemplate(int id, const QByteArray& content);
    // True when the group has at least one template row.
    static bool GroupHasTemplate(int group);

    // Shows the template over the data sets; the plain report only loads it.
    virtual void Preview(int id);
    // Opens the template in the designer; the plain report only loads it. True when the
    // designer saved it.
    virtual bool Design(int id);

protected:
    TReport m_report;
    QList<TDataSet*> m_dataSets;
    QList<TGridColumn> m_columns;
    int m_currentId = 0;
    int m_currentGroup = 0;
    QString m_currentTitle;
};

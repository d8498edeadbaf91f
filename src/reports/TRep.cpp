#include "reports/TRep.h"

#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TTransaction.h"

#include <QSqlQuery>
#include <QVariant>

TRep::TRep() = default;

TRep::~TRep() = default;

void TRep::SetVariable(const QString& name, const QString& value)
{
    if (name.isEmpty())
        return;
    m_report.SetVariable(name, value.isEmpty() ? QStringLiteral(" ") : value);
}

void TRep::AddDataSets(const QList<TDataSet*>& dataSets)
{
    QList<const TDataSet*> sets;
    for (TDataSet* set : dataSets)
        sets.append(set);
    m_report.AddDataSets(sets);
    m_dataSets += dataSets;
}

QByteArray TRep::TemplateBytes(int id)
{
    QSqlQuery query = AppDatabase().OpenQuery(QStringLiteral("select Fr3File from report where Id=:Id"),
                                              {DBParam(QStringLiteral("Id"), id)});
    if (!query.next() || query.value(0).isNull())
        return QByteArray();
    return query.value(0).toByteArray();
}

bool TRep::LoadTemplate(int id)
{
    m_currentId = id;
    m_currentGroup = 0;
    m_currentTitle.clear();
    QByteArray bytes;
    QSqlQuery query = AppDatabase().OpenQuery(QStringLiteral("select GrpId,Title,Fr3File from report where Id=:Id"),
                                              {DBParam(QStringLiteral("Id"), id)});
    if (query.next()) {
        m_currentGroup = query.value(0).toInt();
        m_currentTitle = query.value(1).toString();
        if (!query.value(2).isNull())
            bytes = query.value(2).toByteArray();
    }
    QString error;
    if (!m_report.LoadTemplate(bytes, &error)) {
        ShowInfo(error);
        return false;
    }
    return true;
}

bool TRep::SaveToDatabase(const QByteArray& xml)
{
    TDatabase& db = AppDatabase();
    const TDBParameters key{DBParam(QStringLiteral("Id"), m_currentId)};
    const TxDBParameters blob{TxDBParameter{QStringLiteral("Fr3File"), xml}};
    QSqlQuery found = db.OpenQuery(QStringLiteral("select 1 from report where Id=:Id"), key);
    if (found.next())
        return db.ExecSql(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"), key, blob) == 1;
    return db.ExecSql(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GroupId,:Title,:Fr3File)"),
                      {DBParam(QStringLiteral("Id"), m_currentId), DBParam(QStringLiteral("GroupId"), m_currentGroup),
                       DBParam(QStringLiteral("Title"), m_currentTitle)},
                      blob) == 1;
}

int TRep::AddTemplate(const QString& title, int group, const QByteArray& content)
{
    TDatabase& db = AppDatabase();
    // The key is taken under the table's key lock, so two workstations adding a template at
    // the same moment never compute the same Id.
    TTransaction transaction(db);
    const int id = db.NewId(QStringLiteral("report"));
    const TDBParameters params{DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("GroupId"), group),
                               DBParam(QStringLiteral("Title"), title)};
    if (content.isEmpty())
        db.ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"), params);
    else
        db.ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GroupId,:Title,:Fr3File)"),
                       params, {TxDBParameter{QStringLiteral("Fr3File"), content}});
    transaction.Commit();
    return id;
}

void TRep::RenameTemplate(int id, const QString& title)
{
    AppDatabase().ExecCommand(QStringLiteral("update report set Title=:Title where Id=:Id"),
                              {DBParam(QStringLiteral("Title"), title), DBParam(QStringLiteral("Id"), id)});
}

void TRep::DeleteTemplate(int id)
{
    AppDatabase().ExecCommand(QStringLiteral("delete from report where Id=:Id"), {DBParam(QStringLiteral("Id"), id)});
}

void TRep::ReplaceTemplate(int id, const QByteArray& content)
{
    AppDatabase().ExecCommand(QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"),
                              {DBParam(QStringLiteral("Id"), id)}, {TxDBParameter{QStringLiteral("Fr3File"), content}});
}

bool TRep::GroupHasTemplate(int group)
{
    QSqlQuery query = AppDatabase().OpenQuery(QStringLiteral("select Id from report where GrpId=:GroupId"),
                                              {DBParam(QStringLiteral("GroupId"), group)});
    return query.next();
}

void TRep::Preview(int id)
{
    LoadTemplate(id);
}

bool TRep::Design(int id)
{
    LoadTemplate(id);
    return false;
}

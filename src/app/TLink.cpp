#include "app/TLink.h"

#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace {

TLink::TProgramStarter g_starter;
TLink::TUrlOpener g_opener;

bool StartProgram(const QString& program, const QStringList& arguments)
{
    return g_starter ? g_starter(program, arguments) : QProcess::startDetached(program, arguments);
}

bool OpenUrl(const QUrl& url)
{
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}

TDBParameters Members(const TLink& link)
{
    return {DBParam("GroupId", link.GroupId), DBParam("Title", link.Title), DBParam("lpFile", link.lpFile),
            DBParam("lpParameters", link.lpParameters), DBParam("Note", link.Note)};
}

} // namespace

void TLink::SetProgramStarter(TProgramStarter starter)
{
    g_starter = std::move(starter);
}

void TLink::SetUrlOpener(TUrlOpener opener)
{
    g_opener = std::move(opener);
}

bool TLink::LoadLink(int id)
{
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select Id,GroupId,Title,lpFile,lpParameters,[Note] from link where Id=:Id"),
        {DBParam("Id", id)});
    if (!q.next())
        return false;
    Id = q.value(0).toInt();
    GroupId = q.value(1).toInt();
    Title = q.value(2).toString();
    lpFile = q.value(3).toString();
    lpParameters = q.value(4).toString();
    Note = q.value(5).toString();
    return true;
}

void TLink::InsertLink()
{
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    const int id = db.NewId(QStringLiteral("link"));
    TDBParameters params = Members(*this);
    params << DBParam("Id", id);
    db.ExecCommand(QStringLiteral("insert into link(Id,GroupId,Title,lpFile,lpParameters,[Note])"
                                  "values(:Id,:GroupId,:Title,:lpFile,:lpParameters,:Note)"),
                   params);
    transaction.Commit();
    Id = id;
}

void TLink::UpdateLink()
{
    TDBParameters params = Members(*this);
    params << DBParam("Id", Id);
    const int rows = AppDatabase().ExecSql(QStringLiteral("update link set GroupId=:GroupId,Title=:Title,"
                                                          "lpFile=:lpFile,lpParameters=:lpParameters,[Note]=:Note "
                                                          "where Id=:Id"),
                                           params);
    if (rows != 1)
        throw TQmError(QStringLiteral("该链接已被删除, 没有保存. 请关闭本窗口后重新创建."));
}

void TLink::DeleteLink()
{
    AppDatabase().ExecCommand(QStringLiteral("delete from link where Id=:Id"), {DBParam("Id", Id)});
}

bool TLink::RunLink() const
{
    if (IsWebLink()) {
        const QUrl url(lpParameters.trimmed(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return false;
        return OpenUrl(url);
    }
    const QFileInfo file(lpFile);
    if (lpFile.trimmed().isEmpty())
        return false;
    if (file.isFile() && file.isExecutable())
        return StartProgram(file.absoluteFilePath(), QProcess::splitCommand(lpParameters));
    if (file.exists())
        return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    return false;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// One entry of the Tools menu (a row of table link): a web address, a document or a program.
// A web link is stored with lpFile "IEXPLORE.EXE" and the address in lpParameters.
class TLink
{
public:
    int Id = -1; // -1: not stored yet
    int GroupId = 0;
    QString Title;
    QString lpFile;
    QString lpParameters;
    QString Note;

    static inline const QString kWebFile = QStringLiteral("IEXPLORE.EXE");
    bool IsWebLink() const { return lpFile == kWebFile; }

    // Reads the row of the key; false (members unchanged) when there is none.
    bool LoadLink(int id);
    // Stores a new row under a key from NewId and keeps the key in Id.
    void InsertLink();
    // Writes the members over the row; a row deleted meanwhile raises "该链接已被删除...".
    void UpdateLink();
    void DeleteLink();
    // Opens the entry: a web link in the browser, only for http and https addresses; a
    // program started without a shell with lpParameters split into its arguments (quotes
    // group, nothing is expanded); a document with the desktop's program for it. False when
    // nothing was started.
    bool RunLink() const;

    // How programs are started and addresses opened; tests install their own. An empty
    // function restores the default (QProcess::startDetached, the desktop's opener).
    using TProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    using TUrlOpener = std::function<bool(const QUrl& url)>;
    static void SetProgramStarter(TProgramStarter starter);
    static void SetUrlOpener(TUrlOpener opener);
};

/*
 * Decides once per process where cfg.ini and the embedded database live, and every accessor reads
 * that one decision. Choose makes the decision. It can create the user's folder and copy cfg.ini
 * into it. Any trouble it meets is kept as SetupError text, while the folder is still used.
 */
#include "settings/TDataFolder.h"

#include "data/TDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct DataFolderDecision
{
    QString folder;
    bool besideProgram = true;
    QString error;
};

const DataFolderDecision& ProcessDataFolder()
{
    // The lambda runs only on the first call, so the folder, and any copy of cfg.ini, are decided
    // and made once.
    static const DataFolderDecision decision = [] {
        DataFolderDecision d;
        const QString program = QCoreApplication::applicationDirPath();
        d.folder = TDataFolder::Choose(program, TDataFolder::UserFolder(), d.error);
        // An exact string comparison with the program path, which Choose returns unchanged when it
        // keeps the data beside the program.
        d.besideProgram = d.folder == program;
        return d;
    }();
    return decision;
}

QString InFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QLatin1String(name));
}

} // namespace

QString TDataFolder::ConfigFolder()
{
    return ProcessDataFolder().folder;
}

bool TDataFolder::BesideProgram()
{
    return ProcessDataFolder().besideProgram;
}

QString TDataFolder::SetupError()
{
    return ProcessDataFolder().error;
}

QString TDataFolder::EmbeddedDatabase()
{
    if (BesideProgram())
        return TDatabase::DefaultDatabasePath();
    const QString path = InFolder(ConfigFolder(), kDatabaseFileName);
    if (!QFileInfo::exists(path)) {
        // Creates an empty, owner-only file. If opening fails, the path is returned all the same.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return path;
}

QString TDataFolder::UserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qmhrm");
}

bool TDataFolder::KeepsDataBeside(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    if (!folder.isDir() || !folder.isWritable() || QFileInfo::exists(InFolder(programFolder, kPackageMarker)))
        return false;
    // Checked even when isWritable is true. Root passes that test everywhere, but a folder with no
    // write bit at all still counts as read-only.
    return folder.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

QString TDataFolder::Choose(const QString& programFolder, const QString& userFolder, QString& error)
{
    error.clear();
    if (KeepsDataBeside(programFolder))
        return programFolder;
    // A folder that cannot be made is still returned, with the error set.
    if (!QDir().mkpath(userFolder)) {
        error = QStringLiteral("无法创建数据目录 %1").arg(QDir::toNativeSeparators(userFolder));
        return userFolder;
    }
    const QString shipped = InFolder(programFolder, kConfigFileName);
    const QString own = InFolder(userFolder, kConfigFileName);
    // An existing copy of the user's own cfg.ini is never overwritten. With no shipped file, the
    // folder stays without one.
    if (QFileInfo::exists(own) || !QFileInfo::exists(shipped))
        return userFolder;
    if (!QFile::copy(shipped, own) || !QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        error = QStringLiteral("无法把 %1 复制到数据目录 %2")
                    .arg(QDir::toNativeSeparators(shipped), QDir::toNativeSeparators(userFolder));
    return userFolder;
}

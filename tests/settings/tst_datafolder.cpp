/*
 * Tests TDataFolder's choice of where cfg.ini and the data live. Each row of choose builds a
 * temporary program folder, optionally with a shipped cfg.ini, a package marker, an earlier user
 * cfg.ini or a plain file that blocks the user folder. It then calls Choose and checks the folder
 * returned, the message, whether the user folder exists and what its cfg.ini holds. A seeded copy
 * must be readable and writable by its owner only and usable through TIniFile. The last test
 * checks that the build folder the tests run from keeps everything beside the program.
 */
#include "data/TDatabase.h"
#include "settings/TDataFolder.h"
#include "settings/TIniFile.h"
#include "support/TestBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How the program folder is prepared before Choose runs.
enum class ProgramFolder
{
    // Left writable, with no package marker: the only kind where the data may stay beside the
    // program.
    Writable,
    // Its permissions are stripped of every write bit before Choose.
    ReadOnly,
    // Holds the TDataFolder::kPackageMarker file and stays writable, yet the user folder must
    // still be chosen.
    Package
};

// Writes a file; false when it cannot.
bool Put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file's bytes; empty when there is no such file.
const QByteArray kShipped = "[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n";
// Read and execute for owner, group and others, with no write bit, so nothing can be created in
// the folder.
const QFileDevice::Permissions kReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the setup (program kind, shipped config, earlier user config, blocked user
    // folder) and the expected outcome (folder beside the program or not, the user cfg.ini
    // afterwards, and whether an error message appears).
    void choose_data()
    {
        QTest::addColumn<ProgramFolder>("program");
        QTest::addColumn<bool>("shipsConfig");
        QTest::addColumn<QByteArray>("userConfigBefore"); // empty: none
        QTest::addColumn<bool>("userFolderBlocked");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QByteArray>("userConfigAfter"); // empty: none
        QTest::addColumn<bool>("error");

        // Differs from kShipped in providerIdx, 3 against 1, so a row can tell a kept user file
        // from an overwritten one.
        const QByteArray own = "[db]\r\nproviderIdx=3\r\npgHost=hr\r\n";
        QTest::newRow("writable program folder: beside the program")
            << ProgramFolder::Writable << true << QByteArray() << false << true << QByteArray() << false;
        QTest::newRow("read-only program folder: user folder made and seeded")
            << ProgramFolder::ReadOnly << true << QByteArray() << false << false << kShipped << false;
        QTest::newRow("installed package: user folder even when writable")
            << ProgramFolder::Package << true << QByteArray() << false << false << kShipped << false;
        QTest::newRow("user's own cfg.ini kept")
            << ProgramFolder::ReadOnly << true << own << false << false << own << false;
        QTest::newRow("nothing shipped: user folder without cfg.ini")
            << ProgramFolder::ReadOnly << false << QByteArray() << false << false << QByteArray() << false;
        // Also expects no user folder and no user cfg.ini, because the user folder cannot be
        // created.
        QTest::newRow("user folder cannot be made: said")
            << ProgramFolder::ReadOnly << true << QByteArray() << true << false << QByteArray() << true;
    }

    // Each row runs in its own QTemporaryDir, so rows never see one another's files.
    void choose()
    {
        QFETCH(ProgramFolder, program);
        QFETCH(bool, shipsConfig);
        QFETCH(QByteArray, userConfigBefore);
        QFETCH(bool, userFolderBlocked);
        QFETCH(bool, beside);
        QFETCH(QByteArray, userConfigAfter);
        QFETCH(bool, error);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The program folder and the user folder (share/qmhrm) are siblings under one root, so a
        // plain file named share blocks only the user side.
        const QString programFolder = root.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(programFolder));
        if (shipsConfig)
            QVERIFY(Put(programFolder + QStringLiteral("/cfg.ini"), kShipped));
        // The marker file is empty; only its presence matters, and the final file count includes
        // it.
        if (program == ProgramFolder::Package)
            QVERIFY(Put(programFolder + QLatin1Char('/') + QLatin1String(TDataFolder::kPackageMarker), ""));
        // A folder under a plain file cannot be made, not even by root.
        if (userFolderBlocked)
            QVERIFY(Put(root.filePath(QStringLiteral("share")), ""));
        const QString userFolder = root.filePath(QStringLiteral("share/qmhrm"));
        if (!userConfigBefore.isEmpty()) {
            QVERIFY(QDir().mkpath(userFolder));
            QVERIFY(Put(userFolder + QStringLiteral("/cfg.ini"), userConfigBefore));
        }
        if (program == ProgramFolder::ReadOnly) {
            // The shipped file read-only as well: the user's copy must be writable all the same.
            QFile::setPermissions(programFolder + QStringLiteral("/cfg.ini"), QFileDevice::ReadOwner);
            // The folder's permissions are changed after every file is written into it, since no
            // writes are possible afterwards.
            QVERIFY(QFile::setPermissions(programFolder, kReadOnlyFolder));
        }

        QString message;
        const QString chosen = TDataFolder::Choose(programFolder, userFolder, message);
        // Gives the owner write access back so the QTemporaryDir can delete the tree when it goes
        // out of scope.
        QFile::setPermissions(programFolder, kReadOnlyFolder | QFileDevice::WriteOwner);

        QCOMPARE(chosen, beside ? programFolder : userFolder);
        // A message appears exactly when the row expects an error, and it must name the user
        // folder in native separators.
        QCOMPARE(!message.isEmpty(), error);
        if (error)
            QVERIFY2(message.contains(QDir::toNativeSeparators(userFolder)), qPrintable(message));
        // The user folder exists only when the user side was chosen and could be made; a writable
        // program folder must not create it.
        QCOMPARE(QFileInfo(userFolder).isDir(), !beside && !error);
        const QString userConfig = userFolder + QStringLiteral("/cfg.ini");
        // FileBytes gives an empty array for a missing file, which is how the empty column value
        // means no cfg.ini.
        QCOMPARE(FileBytes(userConfig), userConfigAfter);
        // Only a copy seeded by Choose is checked for permissions; a file the user already had is
        // left as it was.
        if (!userConfigAfter.isEmpty() && userConfigBefore.isEmpty()) {
            // Group bits are masked out; the owner must have read and write and others neither,
            // even though the shipped file was read-only.
            QCOMPARE(QFileInfo(userConfig).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The program reads and writes its configuration there.
            TIniFile ini(userConfig);
            // kShipped sets providerIdx=1, so this proves the copy holds the shipped content.
            QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx")), 1);
            // Writes non-ASCII text, then re-reads it through a new TIniFile so the value comes
            // from disk.
            QVERIFY(ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), QStringLiteral("王五")));
            QCOMPARE(TIniFile(userConfig).ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId")),
                     QStringLiteral("王五"));
        }
        // Nothing is written beside the program.
        QCOMPARE(QDir(programFolder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 int(shipsConfig) + int(program == ProgramFolder::Package));
    }

    // A build's folder (these tests run from one) keeps cfg.ini and the database beside the
    // program, as the program always has.
    void buildFolderKeepsDataBesideProgram()
    {
        // Run from a build folder, the configuration folder is the executable's own folder.
        QCOMPARE(TDataFolder::ConfigFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(TDataFolder::BesideProgram());
        QVERIFY(TDataFolder::SetupError().isEmpty());
        // The embedded database path matches TDatabase's default.
        QCOMPARE(TDataFolder::EmbeddedDatabase(), TDatabase::DefaultDatabasePath());
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"

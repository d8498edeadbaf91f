// The program's file dialogs beside a database in use. On Linux closing any descriptor of a
// file drops every POSIX lock the process holds on it, so a dialog that opened the database
// files to learn their types would silently release SQLite's locks. Each real dialog is shown
// on the database's folder, left to list it, then cancelled; the locks must still be held.
#include "app/forms/TDBConfigFrm.h"
#include "data/TDatabase.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "ui/forms/TExportActions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

enum class TDialogKind
{
    Save,
    Open,
    ConnectionFile
};

// The POSIX locks this process holds, from /proc/locks ("1: POSIX ADVISORY READ <pid> ...").
int OwnPosixLocks()
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    int count = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields[1] == "POSIX" && fields[4] == pid)
            ++count;
    }
    return count;
}

QFileDialog* ShownFileDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// What the dialog showed before it was cancelled.
struct TSeenDialog
{
    QString folder;
    bool listed = false;
};

// Waits (from inside the dialog's own event loop) until a file dialog shows, lets it list
// its folder and paint, then cancels it.
void CancelWhenListed(TSeenDialog& seen)
{
    QFileDialog* dialog = ShownFileDialog();
    if (!dialog) {
        QTimer::singleShot(10, [&seen] { CancelWhenListed(seen); });
        return;
    }
    seen.folder = dialog->directory().absolutePath();
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
        const QModelIndex root = model->index(seen.folder);
        seen.listed = QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 10000);
    }
    QTest::qWait(300); // the rest of the listing, icons and type column painted
    dialog->reject();
}

} // namespace

Q_DECLARE_METATYPE(TDialogKind)

class TFileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogKeepsDatabaseLocks_data();
    void dialogKeepsDatabaseLocks();
};

void TFileDialogsTest::dialogKeepsDatabaseLocks_data()
{
    AddColumnRows<TDialogKind>(
        "kind",
        {{"save", TDialogKind::Save}, {"open", TDialogKind::Open}, {"connection file", TDialogKind::ConnectionFile}});
}

void TFileDialogsTest::dialogKeepsDatabaseLocks()
{
    QFETCH(TDialogKind, kind);
    TRecordingMessageHandler messages;
    QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
    const QString dbPath = AppDatabase().Connection().databaseName();
    const QString folder = QFileInfo(dbPath).absolutePath();
    TDatabase second;
    QVERIFY(second.Connect(TTestDatabase::ConnectionString(QStringLiteral("sqlite"))));
    QSqlQuery read = second.OpenQuery(QStringLiteral("select Vint from keyvalue where KeyId = 124"));
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toInt(), 0);
    read = QSqlQuery();
    QVERIFY(QFileInfo::exists(dbPath + QStringLiteral("-wal")));
    QVERIFY(QFileInfo::exists(dbPath + QStringLiteral("-shm")));
    const int locksBefore = OwnPosixLocks();
    QVERIFY2(locksBefore > 0, "SQLite holds no POSIX lock: nothing to prove");

    TSeenDialog seen;
    QTimer::singleShot(0, [&seen] { CancelWhenListed(seen); });
    QString answer = QStringLiteral("untouched");
    QTemporaryDir configFolder; // cfg.ini of the connection dialog
    std::unique_ptr<TDBConfigFrm> config;
    switch (kind) {
    case TDialogKind::Save:
        answer = ChooseSaveFile(nullptr, QStringLiteral("数据库文件 (*.db)"), QStringLiteral("db"),
                                folder + QStringLiteral("/backup.db"));
        break;
    case TDialogKind::Open:
        answer = ChooseOpenFile(nullptr, QStringLiteral("数据库文件 (*.db);;所有文件 (*)"), folder);
        break;
    case TDialogKind::ConnectionFile: {
        QVERIFY(configFolder.isValid());
        config = std::make_unique<TDBConfigFrm>(configFolder.path());
        config->show();
        auto* useDefault = config->findChild<QCheckBox*>(QStringLiteral("jetDefaultCheckBox1"));
        auto* file = config->findChild<QLineEdit*>(QStringLiteral("jetfileEdit1"));
        auto* browse = config->findChild<QPushButton*>(QStringLiteral("btnJetFile1"));
        QVERIFY(useDefault && file && browse);
        if (useDefault->isChecked())
            useDefault->click();
        file->setText(dbPath);
        browse->click();
        answer = file->text() == dbPath ? QString() : file->text();
        break;
    }
    }
    QVERIFY2(seen.listed, "the dialog never listed the database's folder");
    QCOMPARE(seen.folder, folder);
    QCOMPARE(answer, QString());

    QCOMPARE(OwnPosixLocks(), locksBefore);
    AppDatabase().ExecSql(QStringLiteral("update keyvalue set Vint = :Vint where KeyId = 124"),
                          {DBParam(QStringLiteral("Vint"), 7)});
    read = second.OpenQuery(QStringLiteral("select Vint from keyvalue where KeyId = 124"));
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toInt(), 7);
    QVERIFY(messages.Messages().isEmpty());
}

QTEST_MAIN(TFileDialogsTest)
#include "tst_filedialogs.moc"

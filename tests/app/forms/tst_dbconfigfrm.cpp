#include "app/TDBConfiger.h"
#include "app/forms/TDBConfigFrm.h"
#include "data/TextUtils.h"
#include "settings/TIniFile.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TestBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Replaces a field's text the way a user does: select all, type. Chinese characters arrive
// as key events carrying the text, as an input method delivers them.
void Retype(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

} // namespace

class TDBConfigFrmTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void missingFileOpensWithDefaults();
    void storedSettingsFillFields();
    void providerChoiceShowsPage_data();
    void providerChoiceShowsPage();
    void defaultCheckBoxDisablesFileFields();
    void okSavesTypedValues_data();
    void okSavesTypedValues();
    void cancelLeavesFileUnchanged_data();
    void cancelLeavesFileUnchanged();
    void badPortKeepsDialogOpen_data();
    void badPortKeepsDialogOpen();
    void smartConnectionStartsUnchecked();
    void enterMovesBetweenFields();

private:
    QString Ini() const { return m_dir->path() + QStringLiteral("/cfg.ini"); }
    // A dialog on the temporary folder, shown as start-up shows it (but not modal).
    TDBConfigFrm* Open();
    template <class T> T* Child(const char* name)
    {
        T* child = m_frm->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no widget %s", name);
        return child;
    }
    void ChooseProvider(int index);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDBConfigFrm> m_frm;
};

void TDBConfigFrmTest::init()
{
    m_frm.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TDBConfigFrm* TDBConfigFrmTest::Open()
{
    m_frm = std::make_unique<TDBConfigFrm>(m_dir->path());
    m_frm->show();
    return m_frm.get();
}

// Picks the provider with the keyboard, as a user does in the drop-down list.
void TDBConfigFrmTest::ChooseProvider(int index)
{
    auto* combo = Child<QComboBox>("ComboBox1");
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

void TDBConfigFrmTest::missingFileOpensWithDefaults()
{
    Open();
    QCOMPARE(m_frm->windowTitle(), QString());
    QCOMPARE(Child<QComboBox>("ComboBox1")->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>("ComboBox1")->count(), 4);
    QCOMPARE(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("mssql"));
    QCOMPARE(Child<QLineEdit>("mssqlPortEdit1")->text(), QStringLiteral("1433"));
    QCOMPARE(Child<QLineEdit>("pgPortEdit1")->text(), QStringLiteral("5432"));
    QCOMPARE(Child<QLineEdit>("mssqlServerEdit1")->text(), QString());
    QVERIFY(Child<QCheckBox>("jetDefaultCheckBox1")->isChecked());
    QCOMPARE(Child<QLineEdit>("mssqlPwEdit1")->echoMode(), QLineEdit::Password);
    QCOMPARE(Child<QLineEdit>("jetPwEdit1")->echoMode(), QLineEdit::Password);
    QCOMPARE(Child<QLineEdit>("pgPwEdit1")->echoMode(), QLineEdit::Password);
    QVERIFY(!QFileInfo::exists(Ini()));
}

void TDBConfigFrmTest::storedSettingsFillFields()
{
    {
        TDBConfiger config(m_dir->path());
        config.m_providerIdx = TDBConfiger::Jet;
        config.m_defaultCon = false;
        config.m_jetfile = QStringLiteral("/data/人事 档案.db");
        config.m_jetPw = QStringLiteral("密 码");
        config.m_mssqlServer = QStringLiteral("srv1");
        config.m_mssqlPort = 2433;
        config.m_pgHost = QStringLiteral("pghost");
        QVERIFY(config.SaveConfig());
    }
    Open();
    QCOMPARE(Child<QComboBox>("ComboBox1")->currentIndex(), 1);
    QCOMPARE(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("jet4"));
    QVERIFY(!Child<QCheckBox>("jetDefaultCheckBox1")->isChecked());
    QVERIFY(Child<QLineEdit>("jetfileEdit1")->isEnabled());
    QCOMPARE(Child<QLineEdit>("jetfileEdit1")->text(), QStringLiteral("/data/人事 档案.db"));
    QCOMPARE(Child<QLineEdit>("jetPwEdit1")->text(), QStringLiteral("密 码"));
    QCOMPARE(Child<QLineEdit>("mssqlServerEdit1")->text(), QStringLiteral("srv1"));
    QCOMPARE(Child<QLineEdit>("mssqlPortEdit1")->text(), QStringLiteral("2433"));
    QCOMPARE(Child<QLineEdit>("pgHostEdit1")->text(), QStringLiteral("pghost"));
}

void TDBConfigFrmTest::providerChoiceShowsPage_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("sql server") << 0 << "mssql"
                                << "mssqlServerEdit1";
    QTest::newRow("file") << 1 << "jet4"
                          << "jetDefaultCheckBox1";
    QTest::newRow("dip") << 2 << "qmdip"
                         << "edtDipUrl1";
    QTest::newRow("postgresql") << 3 << "pgsql"
                                << "pgHostEdit1";
}

void TDBConfigFrmTest::providerChoiceShowsPage()
{
    QFETCH(int, provider);
    QFETCH(QString, page);
    QFETCH(QString, field);
    Open();
    ChooseProvider(3 - provider); // away from the page first
    ChooseProvider(provider);
    QCOMPARE(Child<QStackedWidget>("PageControl1")->currentWidget()->objectName(), page);
    QVERIFY(m_frm->findChild<QWidget*>(field)->isVisible());
}

void TDBConfigFrmTest::defaultCheckBoxDisablesFileFields()
{
    Open();
    ChooseProvider(1);
    auto* useDefault = Child<QCheckBox>("jetDefaultCheckBox1");
    const QList<QWidget*> fields = {Child<QLineEdit>("jetfileEdit1"), Child<QPushButton>("btnJetFile1"),
                                    Child<QLineEdit>("jetUserEdit1"), Child<QLineEdit>("jetPwEdit1")};
    for (bool expectEnabled : {false, true, false}) {
        QCOMPARE(useDefault->isChecked(), !expectEnabled);
        for (QWidget* field : fields)
            QVERIFY2(field->isEnabled() == expectEnabled, qPrintable(field->objectName()));
        QTest::mouseClick(useDefault, Qt::LeftButton, {}, QPoint(4, useDefault->height() / 2));
    }
}

void TDBConfigFrmTest::okSavesTypedValues_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QStringList>("typing"); // "objectName=text"
    QTest::addColumn<QStringList>("clicks"); // check boxes
    QTest::addColumn<QString>("stored");     // ConnStr
    QTest::addColumn<QString>("alias");      // [ConnectTo] srv1, empty when none
    QTest::addColumn<QStringList>("keys");   // "key=value" of [db]

    const QStringList mssql = {"mssqlServerEdit1=srv1", "mssqlPortEdit1=2433", "mssqlDbEdit1=hr", "mssqlUserEdit1=sa",
                               "mssqlPwEdit1=p 密"};
    const QString mssqlString = QStringLiteral(
        "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password=p 密;Initial Catalog=hr;"
        "Data Source=srv1;Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Workstation ID=QMHRM;"
        "Use Encryption for Data=False;Tag with column collation when possible=False");
    const QStringList mssqlKeys = {"providerIdx=0", "mssqlServer=srv1", "mssqlPort=2433", "mssqlDb=hr", "mssqlUser=sa"};
    QTest::newRow("sql server") << 0 << mssql << QStringList() << mssqlString << "DBMSSOCN,srv1,2433" << mssqlKeys;
    QTest::newRow("sql server, smart") << 0 << mssql << QStringList{"CheckBox1"} << mssqlString << QString()
                                       << mssqlKeys;
    QTest::newRow("chosen file") << 1 << QStringList{"jetfileEdit1=/data/hr.db", "jetPwEdit1=secret"}
                                 << QStringList{"jetDefaultCheckBox1"}
                                 << "Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database "
                                    "Password=secret;Data Source=/data/hr.db;Persist Security Info=True"
                                 << "DBMSSOCN,srv1,9999" << QStringList{"providerIdx=1", "defaultCon=0"};
    QTest::newRow("dip") << 2 << QStringList{"edtDipUrl1=http://dip.example/a.asp", "edtDipUser1=hr"} << QStringList()
                         << QString() << "DBMSSOCN,srv1,9999"
                         << QStringList{"providerIdx=2", "dipUrl=http://dip.example/a.asp", "dipUser=hr"};
    QTest::newRow("postgresql") << 3
                                << QStringList{"pgHostEdit1=pghost", "pgPortEdit1=5544", "pgDbEdit1=hr",
                                               "pgUserEdit1=u1", "pgPwEdit1=p w"}
                                << QStringList()
                                << "Provider=PostgreSQL;Data Source=pghost;Port=5544;Initial Catalog=hr;User ID=u1;"
                                   "Password=p w;Persist Security Info=True"
                                << "DBMSSOCN,srv1,9999"
                                << QStringList{"providerIdx=3", "pgHost=pghost", "pgPort=5544", "pgDb=hr", "pgUser=u1"};
}

void TDBConfigFrmTest::okSavesTypedValues()
{
    QFETCH(int, provider);
    QFETCH(QStringList, typing);
    QFETCH(QStringList, clicks);
    QFETCH(QString, stored);
    QFETCH(QString, alias);
    QFETCH(QStringList, keys);
    QVERIFY(TDBConfiger(m_dir->path()).WriteServerAlias(QStringLiteral("srv1"), QStringLiteral("9999"), false));

    Open();
    ChooseProvider(provider);
    for (const QString& name : clicks) {
        auto* box = Child<QCheckBox>(qPrintable(name));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    for (const QString& entry : typing) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        Retype(Child<QLineEdit>(qPrintable(entry.left(eq))), entry.mid(eq + 1));
    }
    QTest::mouseClick(Child<QPushButton>("btnOk1"), Qt::LeftButton);

    QCOMPARE(m_frm->result(), int(QDialog::Accepted));
    QVERIFY(!m_frm->isVisible());
    const TIniFile ini(Ini());
    QCOMPARE(PlainFromScrambled(ini.ReadBytes(QStringLiteral("db"), QStringLiteral("ConnStr"))), stored);
    QCOMPARE(ini.ReadString(QStringLiteral("ConnectTo"), QStringLiteral("srv1")), alias);
    for (const QString& entry : keys) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        QCOMPARE(ini.ReadString(QStringLiteral("db"), entry.left(eq)), entry.mid(eq + 1));
    }
}

void TDBConfigFrmTest::cancelLeavesFileUnchanged_data()
{
    AddColumnRows<bool>("escape", {{"cancel button", false}, {"escape key", true}});
}

void TDBConfigFrmTest::cancelLeavesFileUnchanged()
{
    QFETCH(bool, escape);
    {
        TDBConfiger config(m_dir->path());
        config.m_mssqlServer = QStringLiteral("before");
        QVERIFY(config.SaveConfig());
    }
    const QByteArray before = FileBytes(Ini());

    Open();
    ChooseProvider(3);
    Retype(Child<QLineEdit>("pgHostEdit1"), QStringLiteral("changed"));
    if (escape)
        QTest::keyClick(Child<QLineEdit>("pgHostEdit1"), Qt::Key_Escape);
    else
        QTest::mouseClick(Child<QPushButton>("btnCancel1"), Qt::LeftButton);

    QCOMPARE(m_frm->result(), int(QDialog::Rejected));
    QVERIFY(!m_frm->isVisible());
    QCOMPARE(FileBytes(Ini()), before);
}

void TDBConfigFrmTest::badPortKeepsDialogOpen_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << 0 << "mssqlPortEdit1"
                             << "14a3";
    QTest::newRow("empty") << 0 << "mssqlPortEdit1"
                           << "";
    QTest::newRow("too large") << 0 << "mssqlPortEdit1"
                               << "70000";
    QTest::newRow("decimal") << 3 << "pgPortEdit1"
                             << "5432.5";
    QTest::newRow("zero") << 3 << "pgPortEdit1"
                          << "0";
}

void TDBConfigFrmTest::badPortKeepsDialogOpen()
{
    QFETCH(int, provider);
    QFETCH(QString, field);
    QFETCH(QString, text);
    TRecordingMessageHandler messages;

    Open();
    ChooseProvider(provider);
    Retype(m_frm->findChild<QLineEdit*>(field), text);
    QTest::mouseClick(Child<QPushButton>("btnOk1"), Qt::LeftButton);

    QCOMPARE(messages.Messages().size(), 1);
    QVERIFY2(messages.Last().contains(QStringLiteral("端口必须是1到65535之间的整数")), qPrintable(messages.Last()));
    QVERIFY(m_frm->isVisible());
    QVERIFY(m_frm->result() != QDialog::Accepted);
    QVERIFY(!QFileInfo::exists(Ini()));

    // Mended, the same OK saves.
    Retype(m_frm->findChild<QLineEdit*>(field), QStringLiteral("1500"));
    QTest::mouseClick(Child<QPushButton>("btnOk1"), Qt::LeftButton);
    QCOMPARE(m_frm->result(), int(QDialog::Accepted));
    const TDBConfiger reread(m_dir->path());
    QCOMPARE(field == "mssqlPortEdit1" ? reread.m_mssqlPort : reread.m_pgPort, 1500);
}

void TDBConfigFrmTest::smartConnectionStartsUnchecked()
{
    Open();
    auto* smart = Child<QCheckBox>("CheckBox1");
    QVERIFY(!smart->isChecked());
    Retype(Child<QLineEdit>("mssqlServerEdit1"), QStringLiteral("srv1"));
    QTest::mouseClick(smart, Qt::LeftButton, {}, QPoint(4, smart->height() / 2));
    QVERIFY(smart->isChecked());
    QTest::mouseClick(Child<QPushButton>("btnOk1"), Qt::LeftButton);
    QCOMPARE(m_frm->result(), int(QDialog::Accepted));

    Open();
    QVERIFY(!Child<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(!TIniFile(Ini()).ReadBytes(QStringLiteral("db"), QStringLiteral("ConnStr")).isEmpty());
}

void TDBConfigFrmTest::enterMovesBetweenFields()
{
    Open();
    QVERIFY(QTest::qWaitForWindowActive(m_frm.get()));
    auto* server = Child<QLineEdit>("mssqlServerEdit1");
    server->setFocus();
    QTest::keyClick(server, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("mssqlPortEdit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), server);
    QVERIFY(m_frm->isVisible()); // Enter never presses OK from a field
    QVERIFY(!QFileInfo::exists(Ini()));
}

QTEST_MAIN(TDBConfigFrmTest)
#include "tst_dbconfigfrm.moc"

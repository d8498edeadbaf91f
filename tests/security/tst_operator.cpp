#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "security/TOperatorSet.h"
#include "security/TPasswordHash.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {
QString StoredPassword(const QString& login)
{
    return StoredText(QStringLiteral("select [Password] from operator where LoginId=:L"), {DBParam("L", login)});
}
} // namespace

class TestOperator : public QObject
{
    Q_OBJECT
private slots:
    void rightTokens_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("granted");
        QTest::newRow("10000 granted") << "li"
                                       << ",10000," << 10000 << true;
        QTest::newRow("100 is not 10000") << "li"
                                          << ",10000," << 100 << false;
        QTest::newRow("1000 is not 10000") << "li"
                                           << ",10000," << 1000 << false;
        QTest::newRow("9 among others") << "li"
                                        << ",9,,10," << 9 << true;
        QTest::newRow("10 among others") << "li"
                                         << ",9,,10," << 10 << true;
        QTest::newRow("1 is not 10") << "li"
                                     << ",9,,10," << 1 << false;
        QTest::newRow("no rights") << "li"
                                   << "" << 0 << false;
        QTest::newRow("sa holds every right") << "sa"
                                              << "" << 48 << true;
    }
    void rightTokens()
    {
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(int, right);
        QFETCH(bool, granted);
        TOperator op;
        op.LoginId = login;
        op.Rights = rights;
        QCOMPARE(op.HasRight(right), granted);
        TRecordingMessageHandler messages;
        if (granted) {
            QVERIFY(op.CheckRight(right));
            QVERIFY(messages.Messages().isEmpty());
        } else {
            QVERIFY(!op.CheckRight(right, false));
            QCOMPARE(messages.Last(),
                     QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(%1).\t").arg(right));
            try {
                op.CheckRight(right);
                QFAIL("a refused right stops the operation");
            } catch (const TQmError& e) {
                QVERIFY(e.Silent());
            }
        }
    }

    // An administrator on another workstation revokes a right: the logged-in operator's
    // next check of it fails without a new login; an operator deleted meanwhile has none.
    void revokedRightStopsAtOnce_data() { TTestDatabase::AddEngineRows(); }
    void revokedRightStopsAtOnce()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        TOperatorSet().AddOperator(QStringLiteral("li"), QStringLiteral("Pw1"), QStringLiteral(",9,,13,"), {}, {},
                                   QStringLiteral("李"));
        TOperator op;
        op.LoadByLoginId(QStringLiteral("li"));
        TOperator::SetRightsCacheAge(0);
        TRecordingMessageHandler messages;
        QVERIFY(op.CheckRight(13, false));

        TDatabase other; // the administrator's workstation
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        other.ExecSql(QStringLiteral("update operator set Rights=:r where LoginId='li'"),
                      {DBParam("r", QStringLiteral(",9,"))});
        QVERIFY(!op.CheckRight(13, false));
        QVERIFY(op.CheckRight(9, false));
        QVERIFY(!op.HasRight(13));
        other.ExecCommand(QStringLiteral("delete from operator where LoginId='li'"));
        QVERIFY(!op.CheckRight(9, false));
        TOperator::SetRightsCacheAge(2000);
    }

    // A database that cannot be written does not keep a plain-text password's operator out:
    // the login succeeds and the password is hashed at the next login that can write.
    void plainPasswordOnAReadOnlyDatabase()
    {
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        db.ExecCommand(QStringLiteral("pragma query_only = 1"));
        TOperator sa;
        sa.LoadByLoginId(QStringLiteral("sa"));
        QVERIFY(sa.CheckPassword(QString()));
        QVERIFY(!TPasswordHash::IsHash(StoredPassword(QStringLiteral("sa"))));
        db.ExecCommand(QStringLiteral("pragma query_only = 0"));
        sa.LoadByLoginId(QStringLiteral("sa"));
        QVERIFY(sa.CheckPassword(QString()));
        QVERIFY(TPasswordHash::IsHash(StoredPassword(QStringLiteral("sa"))));
    }

    void loginAndPasswords_data() { TTestDatabase::AddEngineRows(); }
    void loginAndPasswords()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));

        // "sa" starts with a plain-text (empty) password: accepted once, then stored as a hash.
        TOperator sa;
        sa.LoadByLoginId(QStringLiteral("sa"));
        QCOMPARE(sa.LoginId, QStringLiteral("sa"));
        QVERIFY(!sa.CheckPassword(QStringLiteral("x")));
        QVERIFY(sa.CheckPassword(QString()));
        QVERIFY(TPasswordHash::IsHash(StoredPassword(QStringLiteral("sa"))));
        sa.LoadByLoginId(QStringLiteral("sa"));
        QVERIFY(sa.CheckPassword(QString()));

        TOperatorSet set;
        QVERIFY(!set.LoginIds().contains(QStringLiteral("sa")));
        set.AddOperator(QStringLiteral("张三"), QStringLiteral("Secret1"), QStringLiteral(",9,,10,"), QString(),
                        QString(), QStringLiteral("张三"));
        QVERIFY_THROWS_EXCEPTION(TQmError, set.AddOperator(QStringLiteral("李四"), QString(), {}, {}, {}, {}));
        QVERIFY(TPasswordHash::IsHash(StoredPassword(QStringLiteral("张三"))));

        TOperator op;
        op.LoadByLoginId(QStringLiteral("张三"));
        QVERIFY(!op.CheckPassword(QStringLiteral("secret1"))); // case-sensitive
        QVERIFY(op.CheckPassword(QStringLiteral("Secret1")));
        QVERIFY(op.HasRight(10) && !op.HasRight(11));

        // An unknown name fails, also right after a failed attempt with a known one.
        op.LoadByLoginId(QStringLiteral("张三"));
        QVERIFY(!op.CheckPassword(QStringLiteral("wrong")));
        op.LoadByLoginId(QStringLiteral("nobody"));
        QVERIFY(op.LoginId.isEmpty());
        QVERIFY(!op.CheckPassword(QStringLiteral("Secret1")));
        QVERIFY(!op.CheckPassword(QString()));

        // Updating with an empty password keeps it; a new one replaces it.
        set.UpdateOperator(QStringLiteral("张三"), QString(), QStringLiteral(",11,"), QStringLiteral("备注"), QString(),
                           QStringLiteral("张三丰"));
        op.LoadByLoginId(QStringLiteral("张三"));
        QVERIFY(op.CheckPassword(QStringLiteral("Secret1")));
        QCOMPARE(op.Name, QStringLiteral("张三丰"));
        QVERIFY(op.HasRight(11) && !op.HasRight(10));
        op.SavePassword(QStringLiteral("新密码"));
        TOperator again;
        again.LoadByLoginId(QStringLiteral("张三"));
        QVERIFY(again.CheckPassword(QStringLiteral("新密码")));

        set.DeleteOperator(QStringLiteral("张三"));
        QVERIFY(set.LoginIds().isEmpty());
        TOperatorSet reread;
        QVERIFY(reread.LoginIds().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOperator)
#include "tst_operator.moc"

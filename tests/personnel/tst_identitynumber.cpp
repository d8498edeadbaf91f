/*
 * Tests TIdentityNumber and TIdentityReview. TIdentityNumber normalises a typed identity number,
 * reports what is wrong with it, reads the birth date and sex from it and turns the 15-digit form
 * into 18 characters. TIdentityReview checks a person's number before saving and may ask the user.
 * The problem and conversion tests call pure functions on strings. review connects a fresh SQLite
 * database for every row and seeds one holder of a 15-digit number. It then queues the user's
 * answers in a recording message handler and compares the person's fields after Review.
 */
#include "data/TDatabase.h"
#include "personnel/TIdentityNumber.h"
#include "personnel/TIdentityReview.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QTest>

// Identity numbers: the check character, the birth date and the sex they carry, the old
// 15-digit form; what an editor asks before saving a person with one.
class tst_IdentityNumber : public QObject
{
    Q_OBJECT

private slots:
    // Rows that expect a problem leave birth and sex empty, because problems() then checks only
    // the message.
    void problems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem"); // a part of the message, "" when valid
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("sex");
        QTest::newRow("valid") << "11010519491231002X"
                               << "" << QDate(1949, 12, 31) << "女";
        // Surrounding spaces and a lower-case check letter are accepted once the text is
        // normalised.
        QTest::newRow("small x, spaces") << " 11010519491231002x "
                                         << "" << QDate(1949, 12, 31) << "女";
        QTest::newRow("a man") << "440524188001010014"
                               << "" << QDate(1880, 1, 1) << "男";
        QTest::newRow("check character 0") << "110101199003071030"
                                           << "" << QDate(1990, 3, 7) << "男";
        QTest::newRow("wrong check") << "110105194912310021"
                                     << "校验位" << QDate() << "";
        QTest::newRow("no such date") << "110105194902300027"
                                      << "出生日期不存在" << QDate() << "";
        QTest::newRow("born tomorrow") << "110105203001010015"
                                       << "晚于今天" << QDate() << "";
        QTest::newRow("letters") << "11010519491231A02X"
                                 << "数字" << QDate() << "";
        QTest::newRow("X inside") << "1101051949123100X2"
                                  << "数字" << QDate() << "";
        QTest::newRow("too short") << "1101051949"
                                   << "18位" << QDate() << "";
        QTest::newRow("fifteen digits") << "110105491231002"
                                        << "" << QDate(1949, 12, 31) << "女";
        QTest::newRow("fifteen, bad date") << "110105491331002"
                                           << "出生日期不存在" << QDate() << "";
        // Full-width digits are refused as non-digits, so normalising does not turn them into
        // ASCII digits.
        QTest::newRow("full-width digits") << "１１０１０５１９４９１２３１００２X"
                                           << "数字" << QDate() << "";
    }
    void problems()
    {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QFETCH(QDate, birth);
        QFETCH(QString, sex);
        const QString number = TIdentityNumber::Normalised(typed);
        // The reference date is fixed at 2026-12-13, so the 2030 birth date in the born-tomorrow
        // row is later than today whatever day the test runs.
        const QString found = TIdentityNumber::Problem(number, QDate(2026, 12, 13));
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found));
            // Birth date and sex are read from the normalised number. The spaced and lower-case
            // rows must therefore give the same values as the plain valid one.
            QCOMPARE(TIdentityNumber::BirthDate(number), birth);
            QCOMPARE(TIdentityNumber::Sex(number), sex);
        } else {
            QVERIFY2(found.contains(problem), qPrintable(found));
        }
    }

    // The 15-digit form converts to the 18-character one, which is itself valid.
    void fifteenToEighteen()
    {
        const QString eighteen = TIdentityNumber::Eighteen(QStringLiteral("110105491231002"));
        QCOMPARE(eighteen, QStringLiteral("11010519491231002X"));
        QVERIFY(TIdentityNumber::Problem(eighteen).isEmpty());
        // Converting an 18-character number again returns it unchanged.
        QCOMPARE(TIdentityNumber::Eighteen(eighteen), eighteen);
    }

    // Before a person is saved: a bad number asks, the 15-digit form becomes 18 characters,
    // empty birthday and sex are filled, disagreeing ones are asked about (是: the number's,
    // 否: the typed ones, 取消: no save), a number another person holds asks.
    void review_data()
    {
        using A = TMessageHandler::Answer;
        // The columns give the input person, the queued answers, Review's expected result and the
        // stored values after it. Stored values are compared only when the row saves. Every row
        // queues an OK answer, which matters only if an OK/Cancel question is asked.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QList<A>>("choices");
        QTest::addColumn<bool>("ok"); // the answer to an OK/Cancel question
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("asked"); // part of the question, "" when none
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("storedBirthday");
        QTest::addColumn<QString>("storedSex");
        const QDate born(1949, 12, 31);
        const QString valid = QStringLiteral("11010519491231002X");
        QTest::newRow("empty") << "" << QDate() << "" << QList<A>() << false << true << ""
                               << "" << QDate() << "";
        QTest::newRow("fills birthday and sex")
            << valid << QDate() << "" << QList<A>() << false << true << "" << valid << born << "女";
        // The 15-digit number comes back in the 18-character form that valid holds.
        QTest::newRow("fifteen digits") << "110105491231002" << born << "女" << QList<A>() << false << true << ""
                                        << valid << born << "女";
        QTest::newRow("small x") << "11010519491231002x" << born << "女" << QList<A>() << false << true << "" << valid
                                 << born << "女";
        QTest::newRow("bad check, cancel")
            << "110105194912310021" << born << "女" << QList<A>() << false << false << "校验位"
            << "" << QDate() << "";
        // Answering OK to the bad-check question saves the number as typed and leaves birthday and
        // sex empty, since the number is not read.
        QTest::newRow("bad check, save anyway")
            << "110105194912310021" << QDate() << "" << QList<A>() << true << true << "校验位"
            << "110105194912310021" << QDate() << "";
        QTest::newRow("birthday differs, yes") << valid << QDate(1950, 1, 1) << "女" << QList<A>{A::Yes} << false
                                               << true << "出生日期“1950-01-01”" << valid << born << "女";
        QTest::newRow("birthday differs, no") << valid << QDate(1950, 1, 1) << "女" << QList<A>{A::No} << false << true
                                              << "出生日期" << valid << QDate(1950, 1, 1) << "女";
        QTest::newRow("sex differs, cancel")
            << valid << born << "男" << QList<A>{A::Cancel} << false << false << "性别“男”"
            << "" << QDate() << "";
        // This 18-character number matches the holder's stored 15-digit one, so the holder lookup
        // compares the two forms as one number.
        QTest::newRow("held by another, no")
            << "110101198001010010" << QDate() << "" << QList<A>() << false << false << "已被 张三 使用"
            << "" << QDate() << "";
        // Typed in the old form, the number is converted and found held. After OK it is saved with
        // birthday and sex filled from the number.
        QTest::newRow("held by another (15 digits), yes")
            << "110101800101001" << QDate() << "" << QList<A>() << true << true << "已被 张三 使用"
            << "110101198001010010" << QDate(1980, 1, 1) << "男";
    }
    void review()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, birthday);
        QFETCH(QString, sex);
        QFETCH(QList<TMessageHandler::Answer>, choices);
        QFETCH(bool, ok);
        QFETCH(bool, saves);
        QFETCH(QString, asked);
        QFETCH(QString, number);
        QFETCH(QDate, storedBirthday);
        QFETCH(QString, storedSex);
        // A fresh database per row keeps one row's saves out of the next row's holder lookup.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        // 张三 holds a number in the 15-digit form.
        AppDatabase().ExecSql(
            QStringLiteral("insert into employee(Id, RowVer, Name, IdCode) values (1, 0, '张三', '110101800101001')"));
        TRecordingMessageHandler messages;
        for (TMessageHandler::Answer choice : choices)
            messages.QueueChoice(choice);
        messages.QueueAnswer(ok);
        REmployee e;
        // Id 2 keeps the reviewed person distinct from the seeded holder, whose Id is 1.
        e.Id = 2;
        e.IdCode = typed;
        if (birthday.isValid())
            e.Birthday = birthday;
        e.Sex = sex;
        QCOMPARE(TIdentityReview::Review(e), saves);
        // When no question is expected, any recorded message fails the row. The messages are
        // joined with '|' so that an expected part can be found in any of them.
        if (asked.isEmpty())
            QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
        else
            QVERIFY2(messages.Messages().join('|').contains(asked), qPrintable(messages.Messages().join('|')));
        // A refused save has no stored values to compare, so those rows end after checking the
        // question.
        if (!saves)
            return;
        QCOMPARE(e.IdCode, number);
        QCOMPARE(e.Birthday.toDate(), storedBirthday);
        QCOMPARE(e.Sex, storedSex);
        // The holder of a number is not asked about their own number.
        QCOMPARE(TIdentityReview::HolderOf(QStringLiteral("110101198001010010"), 1), QString());
    }
};

// Runs the slots with a core application only, since no widgets are needed.
QTEST_GUILESS_MAIN(tst_IdentityNumber)
#include "tst_identitynumber.moc"

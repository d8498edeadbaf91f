#include "personnel/TIdentityNumber.h"

#include <QTest>

// Identity numbers: the check character, the birth date and the sex they carry, the old
// 15-digit form.
class tst_IdentityNumber : public QObject
{
    Q_OBJECT

private slots:
    void problems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem"); // a part of the message, "" when valid
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("sex");
        QTest::newRow("valid") << "11010519491231002X"
                               << "" << QDate(1949, 12, 31) << "女";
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
        const QString found = TIdentityNumber::Problem(number, QDate(2026, 12, 13));
        if (problem.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found));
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
        QCOMPARE(TIdentityNumber::Eighteen(eighteen), eighteen);
    }
};

QTEST_GUILESS_MAIN(tst_IdentityNumber)
#include "tst_identitynumber.moc"

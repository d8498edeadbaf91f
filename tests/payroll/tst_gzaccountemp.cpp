/*
 * Tests how TgzAccountempSet lists employees beside their pay set and saves changed choices,
 * against a fixture of four employees (employee 4 departed) and two sets. Listing creates the
 * missing membership rows. The second OpenMembers argument filters the list: 0 keeps employees
 * without a set, -1 keeps everyone, and a set id keeps that set's members. SaveMembers writes only
 * rows whose choice differs from what was listed. It writes nothing at all if a chosen set was
 * deleted by another connection in the meantime.
 */
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountempSet.h"
#include "personnel/TEmponWhere.h"
#include "support/DataSetRows.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Employees 1..4 joined (4 departed); sets 1 (in use) and 2 (historical).
void Fixture()
{
    // Passed to TEngineTestCase by the test class constructor, so the tests below rely on set 1
    // being the active set and set 2 the inactive one.
    TDatabase& db = AppDatabase();
    const char* names[] = {"张伟", "王芳", "李娜", "刘洋"};
    for (int id = 1; id <= 4; ++id)
        InsertBarePerson(id, QString::fromUtf8(names[id - 1]));
    // JoutId set is what makes employee 4 departed; listings must leave employee 4 out.
    db.ExecSql(QStringLiteral("update employee set JoutId=1 where Id=4"));
    TTestPaySets::Add(QStringLiteral("职员工资"));
    TTestPaySets::Add(QStringLiteral("旧工资"), {}, false);
}

// Reads the committed AccountId straight from gz_accountemp rather than from the set's buffer, so
// checks see what a save really wrote.
QVariant AccountOf(int empId)
{
    return StoredValueOrNoRow(QStringLiteral("select AccountId from gz_accountemp where EmpId=:Id"),
                              {{QStringLiteral("Id"), empId}});
}

// Moves to the employee's row by EmpCode and edits AccountId on that current record. A failed
// Locate makes QVERIFY return from this helper, and the test is marked failed.
void Choose(TgzAccountempSet& members, const QString& code, const QVariant& account)
{
    TDataSet& ds = members.DataSet();
    QVERIFY(ds.Locate(QStringLiteral("EmpCode"), code));
    ds.SetValue(ds.RecNo(), ds.FieldByName(QStringLiteral("AccountId"))->Index(), account);
}

} // namespace

class TestGzAccountemp : public TEngineTestCase
{
    Q_OBJECT
public:
    TestGzAccountemp() : TEngineTestCase(Fixture) {}

private slots:
    void listsOnJobEmployeesBySet()
    {
        TgzAccountempSet members;
        // Nobody has a set yet: every on-job employee, none departed; every joined one got a row.
        QCOMPARE(members.OpenMembers(nullptr, 0), 3);
        QCOMPARE(ColumnTexts(members.DataSet(), QStringLiteral("EmpCode")), (QStringList{"A1", "A2", "A3"}));
        QVERIFY(members.FieldByName(QStringLiteral("AccountName"))->IsNull());
        // The departed employee has no membership row, so listing did not touch it.
        QVERIFY(AccountOf(4).isNull());
        // Listing again must not insert duplicate membership rows for employees listed before.
        QCOMPARE(members.OpenMembers(nullptr, 0), 3); // listing again inserts nothing twice

        Choose(members, QStringLiteral("A1"), 1);
        Choose(members, QStringLiteral("A2"), 2);
        // The last Choose left A2 current; its AccountName is looked up from the unsaved choice of
        // set 2, even though set 2 is inactive.
        QCOMPARE(members.FieldByName(QStringLiteral("AccountName"))->AsString(), QStringLiteral("旧工资"));
        QCOMPARE(members.SaveMembers(), 2);
        // Filtering by set id 1 after the save leaves only A1.
        QCOMPARE(members.OpenMembers(nullptr, 1), 1);
        QCOMPARE(ColumnTexts(members.DataSet(), QStringLiteral("EmpCode")), QStringList{"A1"});
        QCOMPARE(members.OpenMembers(nullptr, -1), 3);
        TEmponWhere criteria;
        criteria.SetValue(QStringLiteral("Name"), QStringLiteral("王"));
        // The name criterion matches one employee, the one just put in set 2.
        QCOMPARE(members.OpenMembers(&criteria, -1), 1);
        QCOMPARE(members.FieldByName(QStringLiteral("AccountName"))->AsString(), QStringLiteral("旧工资"));

        // The set column offers "(无)" and the sets in use only.
        const auto choices = members.AccountChoices();
        // The inactive set 2 is absent, because only active sets plus the null "none" entry are
        // offered.
        QCOMPARE(choices.size(), 2);
        QVERIFY(choices[0].first.isNull());
        QCOMPARE(choices[0].second, QStringLiteral("(无)"));
        QCOMPARE(choices[1].second, QStringLiteral("职员工资"));

        // -1 is a sentinel, so the checks below prove that AccountOfEmployee overwrote it.
        int account = -1;
        QVERIFY(TgzAccountempSet::AccountOfEmployee(AppDatabase(), 1, account));
        QCOMPARE(account, 1);
        QVERIFY(TgzAccountempSet::AccountOfEmployee(AppDatabase(), 3, account));
        // Employee 3 has a row with no set; the call returns true and reports 0. Employee 99 has
        // no row, so the call returns false.
        QCOMPARE(account, 0);
        QVERIFY(!TgzAccountempSet::AccountOfEmployee(AppDatabase(), 99, account));

        // A deleted set leaves its former members without one.
        TgzAccountSet sets;
        sets.OpenAll();
        QVERIFY(sets.DataSet().Locate(QStringLiteral("Id"), 1));
        RgzAccount first;
        sets.ReadAccount(first);
        QVERIFY(sets.DeleteAccount(first));
        // After set 1 is deleted, A1 counts as "no set" again, beside A3. A2 stays in set 2.
        QCOMPARE(members.OpenMembers(nullptr, 0), 2);
        QCOMPARE(ColumnTexts(members.DataSet(), QStringLiteral("EmpCode")), (QStringList{"A1", "A3"}));
    }

    void saveWritesOnlyChangedRows()
    {
        QFETCH_GLOBAL(QString, engine);
        TgzAccountempSet members;
        members.OpenMembers(nullptr, -1);
        // Another workstation puts employee 3 into set 1 after our listing.
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // Employee 3's row is unchanged locally, so the save below must leave this outside write
        // alone.
        other.ExecSql(QStringLiteral("update gz_accountemp set AccountId=1 where EmpId=3"));
        Choose(members, QStringLiteral("A1"), 1);
        Choose(members, QStringLiteral("A2"), 1);
        Choose(members, QStringLiteral("A2"), QVariant()); // changed back: not written
        // Only A1 counts as changed. A2 was set back to its listed null, so it no longer counts.
        QCOMPARE(members.ChangedCount(), 1);
        int progress = 0;
        // The callback receives the number of rows to write and the current position; after one
        // changed row the last position is 1.
        members.OnProgress = [&](int count, int position) {
            QCOMPARE(count, 1);
            progress = position;
        };
        QCOMPARE(members.SaveMembers(), 1);
        QCOMPARE(progress, 1);
        QCOMPARE(AccountOf(1).toInt(), 1);
        QVERIFY(AccountOf(2).isNull());
        QCOMPARE(AccountOf(3).toInt(), 1); // the other workstation's choice stays
        QCOMPARE(members.ChangedCount(), 0);
        // A successful save resets the change tracking, so a second save writes nothing.
        QCOMPARE(members.SaveMembers(), 0);
    }

    void setDeletedMeanwhileRefusesTheSave()
    {
        QFETCH_GLOBAL(QString, engine);
        TgzAccountempSet members;
        members.OpenMembers(nullptr, -1);
        Choose(members, QStringLiteral("A2"), 2);
        Choose(members, QStringLiteral("A1"), 1);
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // The set chosen for A1 disappears after the listing; A2's choice of set 2 is still valid.
        other.ExecSql(QStringLiteral("delete from gz_account where Id=1"));
        try {
            members.SaveMembers();
            QFAIL("saved into a deleted set");
        } catch (const TQmError& e) {
            QVERIFY(e.Message().contains(QStringLiteral("已被删除")));
        }
        QVERIFY(AccountOf(1).isNull());
        // A2's valid choice is not written either, so the whole save fails together. Both edits
        // stay pending for another attempt.
        QVERIFY(AccountOf(2).isNull()); // nothing of the save was written
        QCOMPARE(members.ChangedCount(), 2);
    }
};

QTEST_MAIN(TestGzAccountemp)
#include "tst_gzaccountemp.moc"

/*
 * Checks that saves, deletes, locks and clearing write entries to the changelog table with the
 * operator, workstation, table, key, person, operation and each field's old and new value, and
 * that writes which roll back, conflict or find no row leave none. init connects a fresh database
 * for the engine of each data row and loads the operator sa before every slot. LoggedRows reads
 * all entries back in Id order, decoding the Changes column with TChangeLog::DecodeChanges, and
 * ChangeOf picks one field's change from an entry. Counts taken before and after a step show which
 * entries that step wrote.
 */
#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TRecordConflict.h"
#include "hr/TRewardSet.h"
#include "maintenance/TDataClearer.h"
#include "payroll/TPayrollSampleData.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountempSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzMonthSet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "security/TOperator.h"
#include "security/TOperatorSet.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// One changelog entry as read back; the fields follow the order of LoggedRows' select list, and
// table is lowercased so comparisons ignore the stored case.
struct LoggedRow
{
    QString loginId;
    QString workstation;
    QString table;
    QString key;
    int empId = 0;
    QString empCode;
    QString empName;
    QString operation;
    QList<TChangeLog::TFieldChange> changes;
    QString detail;
};

// Column 10 (At) is only checked for a valid date-time and not kept; columns 0 to 9 fill the
// fields in declaration order.
QList<LoggedRow> LoggedRows()
{
    QList<LoggedRow> rows;
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select LoginId, Workstation, TableName, RecordKey, EmpId, EmpCode, EmpName, Operation, "
                       "Changes, Detail, At from changelog order by Id"));
    while (q.next()) {
        if (!q.value(10).toDateTime().isValid())
            QTest::qFail("a row without its time", __FILE__, __LINE__);
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString().toLower(),
                     q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(), q.value(6).toString(),
                     q.value(7).toString(), TChangeLog::DecodeChanges(q.value(8).toString()), q.value(9).toString()});
    }
    return rows;
}

int LoggedCount()
{
    return StoredRowCount(QStringLiteral("changelog"));
}

// The change of that field in a row (case-insensitive), or an empty one.
TChangeLog::TFieldChange ChangeOf(const LoggedRow& row, const QString& field)
{
    // Field names compare case-insensitively; a result whose field is empty tells the tests that a
    // field was not logged.
    for (const auto& c : row.changes)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// A male employee with a join date of 2020-01-01; the tests take a result above 0 as a saved
// person's id.
int AddPerson(const QString& name, const QString& dept, const QString& code)
{
    REmployee e;
    e.Name = name;
    e.Sex = QStringLiteral("男");
    REmpjoin j;
    j.DutyDeptId = dept;
    j.Code = code;
    j.JoinDate = QDate(2020, 1, 1);
    return SaveNewPerson(e, j);
}

} // namespace

class TestChangeLog : public QObject
{
    Q_OBJECT
private slots:
    // init runs before each slot and reads the engine of the current data row, so every slot here
    // has a _data function that adds the engine rows.
    void init()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
        // The log takes its operator from the operator just loaded.
        QCOMPARE(TChangeLog::Operator(), QStringLiteral("sa"));
    }

    void employeeSaveListsOldAndNewValues_data() { TTestDatabase::AddEngineRows(); }
    void employeeSaveListsOldAndNewValues()
    {
        const int id = AddPerson(QStringLiteral("张伟"), QStringLiteral("01"), QStringLiteral("A001"));
        QVERIFY(id > 0);
        QList<LoggedRow> rows = LoggedRows();
        // Adding a person writes one 新增 entry keyed by the new id as text.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].operation, QStringLiteral("新增"));
        QCOMPARE(rows[0].table, QStringLiteral("employee"));
        QCOMPARE(rows[0].key, QString::number(id));
        QCOMPARE(rows[0].empName, QStringLiteral("张伟"));
        QCOMPARE(rows[0].loginId, QStringLiteral("sa"));
        QCOMPARE(rows[0].workstation, TChangeLog::Workstation());

        // A 300-character biography, long enough to be shortened in the log.
        const QString note(300, QChar(u'注'));
        QVERIFY(ChangeSavedPerson(id, [&](REmployee& e, REmpjoin& j) {
            e.Name = QStringLiteral("张伟强");
            e.Biography = note;
            j.DutyDeptId = QStringLiteral("02");
        }));
        rows = LoggedRows();
        // One save that changes both the person and the employment writes two entries, employee
        // first, then empjoin, for 3 in all.
        QCOMPARE(rows.size(), 3);
        const LoggedRow& person = rows[1];
        QCOMPARE(person.operation, QStringLiteral("修改"));
        QCOMPARE(person.empId, id);
        QCOMPARE(person.empName, QStringLiteral("张伟强"));
        QCOMPARE(person.empCode, QStringLiteral("A001"));
        QCOMPARE(ChangeOf(person, QStringLiteral("Name")).oldValue, QStringLiteral("张伟"));
        QCOMPARE(ChangeOf(person, QStringLiteral("Name")).newValue, QStringLiteral("张伟强"));
        const QString shortened = ChangeOf(person, QStringLiteral("Biography")).newValue;
        // The long value is cut below 120 characters and ends with its full length, here 300.
        QVERIFY2(shortened.size() < 120 && shortened.endsWith(QStringLiteral("(共 300 字)")), qPrintable(shortened));
        QVERIFY2(ChangeOf(person, QStringLiteral("RowVer")).field.isEmpty(), "the version is no change of the user's");
        QVERIFY2(ChangeOf(person, QStringLiteral("Sex")).field.isEmpty(), "unchanged fields are not listed");
        const LoggedRow& employment = rows[2];
        QCOMPARE(employment.table, QStringLiteral("empjoin"));
        QCOMPARE(employment.empId, id);
        QCOMPARE(ChangeOf(employment, QStringLiteral("DutyDeptId")).oldValue, QStringLiteral("01"));
        QCOMPARE(ChangeOf(employment, QStringLiteral("DutyDeptId")).newValue, QStringLiteral("02"));

        // A save that changes nothing writes no row; deleting the person keeps what was deleted.
        QVERIFY(ChangeSavedPerson(id, [](REmployee&, REmpjoin&) {}));
        // The save that changed nothing left the count at 3.
        QCOMPARE(LoggedCount(), 3);
        REmployee gone;
        gone.Id = id;
        QVERIFY(TEmponSet::DeleteEmployee(gone));
        rows = LoggedRows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[3].operation, QStringLiteral("删除"));
        QCOMPARE(rows[3].empName, QStringLiteral("张伟强"));
        // The delete entry keeps the deleted values as old values.
        QCOMPARE(ChangeOf(rows[3], QStringLiteral("Name")).oldValue, QStringLiteral("张伟强"));
    }

    void rolledBackChangeLeavesNoRow_data() { TTestDatabase::AddEngineRows(); }
    void rolledBackChangeLeavesNoRow()
    {
        const int id = AddPerson(QStringLiteral("王芳"), QStringLiteral("01"), QStringLiteral("A002"));
        QVERIFY(id > 0);
        const int logged = LoggedCount();
        TDatabase& db = AppDatabase();

        // The caller's transaction rolls back after a save that succeeded in it.
        db.BeginTrans();
        // The save succeeds and logs inside the caller's transaction, so the rollback below
        // removes its entries too.
        QVERIFY(ChangeSavedPerson(id, [](REmployee& e, REmpjoin&) { e.Name = QStringLiteral("王芳芳"); }));
        QVERIFY(LoggedCount() > logged);
        db.RollbackTrans();
        QCOMPARE(LoggedCount(), logged);

        // A save refused for its stale version, through the profile and through an entity store.
        TEmponSet stale;
        QVERIFY(stale.OpenById(id));
        // The stale store keeps the version it read here, before the other save below changes the
        // row.
        stale.FlushEdits();
        REmployee e;
        REmpjoin j;
        REmpimgs images;
        stale.ReadRecords(e, j, images);
        QVERIFY(ChangeSavedPerson(id, [](REmployee& other, REmpjoin&) { other.Name = QStringLiteral("王芳二"); }));
        const int afterOther = LoggedCount();
        e.Name = QStringLiteral("王芳三");
        // The conflicting save throws TRecordConflict and logs nothing.
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, stale.SaveRecord(e, j, images));
        QCOMPARE(LoggedCount(), afterOther);

        RReward reward;
        reward.EmpId = id;
        reward.Title = QStringLiteral("嘉奖");
        QVERIFY(TRewardSet::SaveRecord(reward));
        QCOMPARE(LoggedCount(), afterOther + 1);
        // The copy keeps the reward's version from before the next save, so saving it later
        // conflicts.
        RReward staleReward = reward;
        reward.Contents = QStringLiteral("先保存的");
        QVERIFY(TRewardSet::SaveRecord(reward));
        QCOMPARE(LoggedCount(), afterOther + 2);
        staleReward.Contents = QStringLiteral("后保存的");
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, TRewardSet::SaveRecord(staleReward));
        QCOMPARE(LoggedCount(), afterOther + 2);
        const LoggedRow changed = LoggedRows().last();
        QCOMPARE(changed.table, QStringLiteral("rewards"));
        // The entry names the person as currently stored, renamed by the save of the other version
        // above.
        QCOMPARE(changed.empName, QStringLiteral("王芳二"));
        QCOMPARE(ChangeOf(changed, QStringLiteral("Contents")).newValue, QStringLiteral("先保存的"));

        // A delete that finds no row leaves no row either.
        QVERIFY(TRewardSet::DeleteById(reward.Id));
        QCOMPARE(LoggedCount(), afterOther + 3);
        // The second delete finds no row, returns false and logs nothing.
        QVERIFY(!TRewardSet::DeleteById(reward.Id));
        QCOMPARE(LoggedCount(), afterOther + 3);
    }

    // An editor reads its record by key and may save it through a list that still shows an
    // older version of the row: the old values logged are the stored ones, not the list's.
    void oldValuesAreTheStoredOnes_data() { TTestDatabase::AddEngineRows(); }
    void oldValuesAreTheStoredOnes()
    {
        const int id = AddPerson(QStringLiteral("李娜"), QStringLiteral("01"), QStringLiteral("A003"));
        QVERIFY(id > 0);
        RReward reward;
        reward.EmpId = id;
        reward.Title = QStringLiteral("嘉奖");
        reward.Contents = QStringLiteral("列表里的");
        QVERIFY(TRewardSet::SaveRecord(reward));
        TRewardSet list;
        // The list is opened before the other save, so its row still holds 列表里的.
        QVERIFY(list.OpenById(reward.Id));
        RReward elsewhere = reward;
        elsewhere.Contents = QStringLiteral("已保存的");
        QVERIFY(TRewardSet::SaveRecord(elsewhere));

        RReward edited = elsewhere; // as read by key
        edited.Contents = QStringLiteral("新写的");
        QVERIFY(list.Save(edited));
        const LoggedRow saved = LoggedRows().last();
        // The old value is the stored 已保存的, not 列表里的 from the list's row.
        QCOMPARE(ChangeOf(saved, QStringLiteral("Contents")).oldValue, QStringLiteral("已保存的"));
        QCOMPARE(ChangeOf(saved, QStringLiteral("Contents")).newValue, QStringLiteral("新写的"));

        // Saved again through the same list, whose row now holds what it saved.
        edited.Contents = QStringLiteral("再写的");
        QVERIFY(list.Save(edited));
        // After its save the list's row holds 新写的, which becomes the next old value.
        QCOMPARE(ChangeOf(LoggedRows().last(), QStringLiteral("Contents")).oldValue, QStringLiteral("新写的"));
    }

    // Pay sets, their items and who belongs to which set are accounted for too.
    void paySetsItemsAndMembersAreLogged_data() { TTestDatabase::AddEngineRows(); }
    void paySetsItemsAndMembersAreLogged()
    {
        const int id = AddPerson(QStringLiteral("赵敏"), QStringLiteral("01"), QStringLiteral("A004"));
        QVERIFY(id > 0);
        TgzAccountSet sets;
        sets.OpenAll();
        RgzAccount account;
        account.AcountName = QStringLiteral("月薪");
        account.Active = true;
        // The set is saved through the store opened by OpenAll.
        QVERIFY(sets.SaveAccount(account));
        QCOMPARE(LoggedRows().last().table, QStringLiteral("gz_account"));
        QCOMPARE(LoggedRows().last().operation, QStringLiteral("新增"));
        account.AcountName = QStringLiteral("月薪制");
        QVERIFY(sets.SaveAccount(account));
        LoggedRow renamed = LoggedRows().last();
        QCOMPARE(renamed.operation, QStringLiteral("修改"));
        QCOMPARE(renamed.changes.size(), 1); // the flag Active, stored as it was, is no change
        QCOMPARE(ChangeOf(renamed, QStringLiteral("AcountName")).oldValue, QStringLiteral("月薪"));

        TgzAccountfieldsSet items;
        items.OpenItems(account.Id);
        // Value-initialised so that the fields not set here start empty or zero.
        RgzAccountfield basic{};
        basic.AcountId = account.Id;
        basic.FieldLabel = QStringLiteral("基本工资");
        QVERIFY(items.SaveItem(basic));
        RgzAccountfield bonus{};
        bonus.AcountId = account.Id;
        bonus.FieldLabel = QStringLiteral("奖金");
        QVERIFY(items.SaveItem(bonus));
        RgzAccountfield gross{};
        gross.AcountId = account.Id;
        gross.FieldLabel = QStringLiteral("应发");
        gross.FieldFormula = QStringLiteral("基本工资+奖金");
        gross.IsTotal = true;
        // The total item's formula names the other two items by label.
        QVERIFY(items.SaveItem(gross));
        QCOMPARE(LoggedRows().last().table, QStringLiteral("gz_accountfields"));
        QCOMPARE(LoggedRows().last().operation, QStringLiteral("新增"));

        // A renamed item: its own entry and one for the formula that follows it.
        const int logged = LoggedCount();
        bonus.FieldLabel = QStringLiteral("绩效");
        // Renaming 奖金 to 绩效 also rewrites the total's formula, so two entries follow: the item's
        // own, then the total's.
        QVERIFY(items.SaveItem(bonus));
        QList<LoggedRow> rows = LoggedRows().mid(logged);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].key, QString::number(bonus.Id));
        QCOMPARE(ChangeOf(rows[0], QStringLiteral("FieldLabel")).newValue, QStringLiteral("绩效"));
        QVERIFY2(ChangeOf(rows[0], QStringLiteral("IsTotal")).field.isEmpty(), "an unchanged flag is no change");
        QCOMPARE(rows[1].key, QString::number(gross.Id));
        QCOMPARE(ChangeOf(rows[1], QStringLiteral("FieldFormula")).newValue, QStringLiteral("基本工资+绩效"));
        // Moving an item up writes two entries, the first with a FieldIndex change.
        QVERIFY(items.MoveItemUp(bonus));
        rows = LoggedRows().mid(logged + 2);
        QCOMPARE(rows.size(), 2);
        QVERIFY(!ChangeOf(rows[0], QStringLiteral("FieldIndex")).field.isEmpty());

        // A member chosen for the set, with the person and the set's name.
        TgzAccountempSet members;
        // OpenMembers(nullptr, 0) is expected to list at least one person.
        QVERIFY(members.OpenMembers(nullptr, 0) > 0);
        TDataSet& ds = members.DataSet();
        QVERIFY(ds.Locate(QStringLiteral("EmpId"), id));
        // The set is chosen by writing its id straight into the located row's AccountId cell.
        ds.SetValue(ds.RecNo(), ds.FieldByName(QStringLiteral("AccountId"))->Index(), account.Id);
        QCOMPARE(members.SaveMembers(), 1);
        const LoggedRow member = LoggedRows().last();
        QCOMPARE(member.table, QStringLiteral("gz_accountemp"));
        QCOMPARE(member.empId, id);
        QCOMPARE(member.empName, QStringLiteral("赵敏"));
        // The logged new value is the set's name, not its id.
        QCOMPARE(ChangeOf(member, QStringLiteral("AccountId")).newValue, QStringLiteral("月薪制"));

        // The set deleted with its items and members: one entry with what it held.
        QVERIFY(sets.DeleteAccount(account));
        const LoggedRow deleted = LoggedRows().last();
        QCOMPARE(deleted.operation, QStringLiteral("删除"));
        QCOMPARE(deleted.table, QStringLiteral("gz_account"));
        QCOMPARE(ChangeOf(deleted, QStringLiteral("AcountName")).oldValue, QStringLiteral("月薪制"));
    }

    // Many rows' entries in one statement, between single entries that use the session's
    // keys too: every key once, in the order written, with each row's person and changes;
    // a row without changes writes nothing.
    void manyRowsKeepTheirOrder_data() { TTestDatabase::AddEngineRows(); }
    void manyRowsKeepTheirOrder()
    {
        TDatabase& db = AppDatabase();
        // Apostrophes and double quotes in the name and code exercise the escaping of the
        // statement.
        const int id = AddPerson(QStringLiteral("O'Neil \"引号\""), QStringLiteral("01"), QStringLiteral("A'1"));
        const int before = LoggedCount();
        // Single entries before and after the batch check that the batch's keys and order fit
        // between them.
        TChangeLog::Operation(db, TChangeLog::Action::Lock, QStringLiteral("gz_month"), QStringLiteral("1"), {});
        QList<TChangeLog::TRowChange> rows;
        // 150 rows with one F1 change each; the new value mixes an apostrophe, backslash, newline,
        // tab, a control character and a character outside the Basic Multilingual Plane.
        for (int i = 0; i < 150; ++i)
            rows.append({QString::number(i),
                         id,
                         QStringLiteral("A'1"),
                         QStringLiteral("O'Neil \"引号\""),
                         {{QStringLiteral("F1"), QString::number(i), QStringLiteral("%1'\\\n\t\x01𠀀").arg(i + 1)}}});
        // A row with no changes, inserted mid-batch, is expected to write nothing: 150 plus the
        // two single entries make 152.
        rows.insert(75, {QStringLiteral("none"), id, {}, {}, {}});
        TChangeLog::RowsChanged(db, QStringLiteral("gz_account1"), rows);
        TChangeLog::Operation(db, TChangeLog::Action::Unlock, QStringLiteral("gz_month"), QStringLiteral("1"), {});

        const QList<LoggedRow> logged = LoggedRows().mid(before);
        QCOMPARE(logged.size(), 152);
        QCOMPARE(logged.first().operation, QStringLiteral("锁定"));
        QCOMPARE(logged.last().operation, QStringLiteral("解锁"));
        // Because the empty row writes nothing, entry i+1 is the row keyed i.
        for (int i = 0; i < 150; ++i) {
            const LoggedRow& row = logged[i + 1];
            QCOMPARE(row.key, QString::number(i));
            QCOMPARE(row.empId, id);
            QCOMPARE(row.empName, QStringLiteral("O'Neil \"引号\""));
            QCOMPARE(row.changes.size(), 1);
            QCOMPARE(row.changes[0].newValue, QStringLiteral("%1'\\\n\t\x01𠀀").arg(i + 1));
        }
        // The distinct Ids also number before+152, so no key was handed out twice.
        QCOMPARE(StoredNumber(QStringLiteral("select count(distinct Id) from changelog")), before + 152);
    }

    void otherWritesAreLogged_data() { TTestDatabase::AddEngineRows(); }
    void otherWritesAreLogged()
    {
        TDatabase& db = AppDatabase();
        // value() returns an empty LoggedRow when the log has no entries.
        auto last = [] { return LoggedRows().value(LoggedRows().size() - 1); };

        TDepartmentSet departments;
        // An empty parent code; the entry's key is the code AddChild returns.
        const QString code = departments.AddChild(QString(), QStringLiteral("审计部"));
        QCOMPARE(last().operation, QStringLiteral("新增"));
        QCOMPARE(last().key, code);
        departments.Rename(code, QStringLiteral("内审部"));
        QCOMPARE(ChangeOf(last(), QStringLiteral("Name")).oldValue, QStringLiteral("审计部"));
        QCOMPARE(ChangeOf(last(), QStringLiteral("Name")).newValue, QStringLiteral("内审部"));
        departments.DeleteBranch(code);
        QCOMPARE(last().operation, QStringLiteral("删除"));
        QCOMPARE(last().table, QStringLiteral("department"));

        TOperatorSet operators;
        operators.AddOperator(QStringLiteral("clerk"), QStringLiteral("secret1"), QStringLiteral(",9,"), {}, {},
                              QStringLiteral("职员甲"));
        QCOMPARE(last().table, QStringLiteral("operator"));
        operators.UpdateOperator(QStringLiteral("clerk"), QStringLiteral("secret2"), QStringLiteral(",9,10,"), {}, {},
                                 QStringLiteral("职员甲"));
        const LoggedRow rights = last();
        QCOMPARE(ChangeOf(rights, QStringLiteral("Rights")).newValue, QStringLiteral(",9,10,"));
        // The password change is logged with an empty old value and a placeholder as the new one.
        QCOMPARE(ChangeOf(rights, QStringLiteral("Password")).oldValue, QString());
        QCOMPARE(ChangeOf(rights, QStringLiteral("Password")).newValue, QStringLiteral("(已更改)"));
        operators.DeleteOperator(QStringLiteral("clerk"));
        // The delete entry for the operator holds no Password field.
        QVERIFY2(ChangeOf(last(), QStringLiteral("Password")).field.isEmpty(), "no password hash in the log");

        // A pay sheet's typed cell with the value read and the value saved; a month locked and unlocked.
        TSampleData::Options options;
        // Five employees and no photos; the payroll sample data then provides sets and sheets.
        options.employees = 5;
        options.photoEvery = 0;
        TSampleData::Generate(db, options);
        TPayrollSampleData::Generate(db);
        TgzAccountSet sets;
        sets.OpenAll();
        RgzAccount account;
        // ReadAccount fills account from the store's current row, the set whose sheet is opened
        // below.
        sets.ReadAccount(account);
        TgzAccountableSet sheet(account);
        const QDate month = QDate::currentDate().addMonths(-1);
        QVERIFY(sheet.OpenMonth(month.year(), month.month(), false) > 0);
        // The second item of the set; its field name finds the cell in the sheet.
        const RgzAccountfield& item = sheet.Items()[1];
        const int cell = sheet.FieldByName(item.FieldName())->Index();
        const double was = sheet.DataSet().Value(0, cell).toDouble();
        const int empId = sheet.DataSet().Value(0, sheet.FieldByName(QStringLiteral("EmpId"))->Index()).toInt();
        // Only this one cell changes, so the saved sheet logs one change with the value read and
        // the value saved.
        sheet.DataSet().SetValue(0, cell, was + 100);
        sheet.SaveSheet();
        const LoggedRow pay = last();
        QCOMPARE(pay.empId, empId);
        // The sheet's entries go under the set's sheet table name, lowercased.
        QCOMPARE(pay.table, account.Acountable.toLower());
        QCOMPARE(pay.changes.size(), 1);
        QCOMPARE(pay.changes[0].oldValue.toDouble(), was);
        QCOMPARE(pay.changes[0].newValue.toDouble(), was + 100);
        // Locking and unlocking the month each write one entry.
        QVERIFY(TgzMonthSet::SetMonthLocked(month.year(), month.month(), true));
        QCOMPARE(last().operation, QStringLiteral("锁定"));
        QVERIFY(TgzMonthSet::SetMonthLocked(month.year(), month.month(), false));
        QCOMPARE(last().operation, QStringLiteral("解锁"));

        // Clearing everything keeps the log and adds its own entry.
        const int before = LoggedCount();
        // Clearing everything keeps the existing entries and adds exactly one 清理 entry.
        TDataClearer::Clear(db, TDataClearer::Range::All);
        QCOMPARE(LoggedCount(), before + 1);
        QCOMPARE(last().operation, QStringLiteral("清理"));
    }
};

// No widgets are used here, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestChangeLog)
#include "tst_changelog.moc"

/*
 * Qt tests for the on-job employee store (TEmponSet), its search criteria (TEmponWhere), the store
 * for persons without employment (TEmployeeSet) and the row helpers (TEmployeeRows), all run
 * against a test database. Add saves one person through SaveNewPerson, Fixture seeds nine people
 * with it, and Names collects the sorted Name column of an opened set. Each slot opens stores and
 * saves, fetches or deletes through them. It then checks both what the store shows and raw row
 * counts read with StoredNumber. Data-driven slots pair a _data function that builds rows with a
 * slot that fetches them.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmployeeSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "security/TOperator.h"
#include "support/ErrorOf.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"

#include <QBuffer>
#include <QImage>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <optional>

namespace {

// A 40×50 JPG filled with one colour; profile tests compare these bytes unchanged after a save and
// a read back.
QByteArray Jpeg(QColor colour)
{
    return ImageBytes(40, 50, colour, "JPG");
}

// Person holds just what Add maps into an employee and an employment; an invalid (default) date
// means "not set".
struct Person
{
    QString name;
    QString nick;
    QString sex;
    QDate birthday;
    QString dept;
    QDate joined;
    QDate graduated;
};

// Saves a person through the on-job store and returns the id.
int Add(const Person& p)
{
    REmployee e;
    e.Name = p.name;
    e.NickName = p.nick;
    e.Sex = p.sex;
    // Invalid dates are skipped, so the field keeps the REmployee default and is not stored as a
    // date.
    if (p.birthday.isValid())
        e.Birthday = p.birthday;
    if (p.graduated.isValid())
        e.GraduateDate = p.graduated;
    REmpjoin j;
    j.DutyDeptId = p.dept;
    if (p.joined.isValid())
        j.JoinDate = p.joined;
    // The file number is "A" plus the name, e.g. 王芳 gets "A王芳", which holderOfAFileNumber looks
    // up.
    j.Code = QStringLiteral("A%1").arg(p.name);
    return SaveNewPerson(e, j);
}

// Nine people; the last has left.
void Fixture()
{
    // Dates count back from the current year so ages and years of service stay fixed whenever the
    // test runs; the assertions expect these people to get ids 1 to 9 in this order.
    const int y = QDate::currentDate().year();
    Add({"张伟", "", "男", QDate(y - 30, 1, 1), "01", QDate(y - 5, 3, 1), QDate(2000, 7, 1)});
    Add({"王芳", "王小芳", "女", QDate(y - 30, 12, 31), "0100", QDate(y - 10, 1, 1), QDate(2005, 7, 1)});
    Add({"李娜", "", "女", QDate(y - 31, 5, 31), "010203", QDate(y - 1, 1, 1), {}});
    Add({"刘洋", "", "男", QDate(y - 29, 3, 31), "02", QDate(y - 20, 6, 1), QDate(1999, 6, 30)});
    // 陈静 (id 5) has no birthday, department or join date, so her Age is null and she matches only
    // the empty criteria.
    Add({"陈静", "", "女", {}, "", {}, {}});
    // An apostrophe in the name and a sex of one space check quoting and that a blank-looking
    // value still counts as set.
    Add({"O'Neil", "", " ", QDate(y - 40, 8, 8), "03", {}, {}});
    // % and _ in the name check that searches treat them as plain characters.
    Add({"50%_x", "", "男", QDate(y - 50, 8, 31), "03", {}, {}});
    Add({"赵敏", "", "女", QDate(y - 25, 2, 2), "0201", {}, {}});
    // The departed person is id 9; setting JoutId directly marks them as left, so no on-job query
    // below returns them.
    const int gone = Add({"已离职", "", "男", QDate(y - 30, 6, 6), "01", {}, {}});
    AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=1 where Id=:Id"), {DBParam("Id", gone)});
}

// Walks the set's data set from First to Eof and sorts the names, so comparisons ignore row order;
// criteria_data sorts its expected lists the same way.
QStringList Names(TEmponSet& set)
{
    QStringList names;
    for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next())
        names << set.FieldByName(QStringLiteral("Name"))->AsString();
    names.sort();
    return names;
}

} // namespace

class TestEmployees : public TEngineTestCase
{
    Q_OBJECT
private slots:
    // Each row pairs TEmponWhere keys and values with the names the on-job query must return; the
    // departed person never appears.
    void criteria_data()
    {
        QTest::addColumn<QVariantMap>("criteria");
        QTest::addColumn<QStringList>("names");
        // Sorting here matches the sorted list Names returns.
        auto row = [&](const char* name, QVariantMap c, QStringList names) {
            names.sort();
            QTest::newRow(name) << c << names;
        };
        row("empty: every employee on the job", {},
            {"张伟", "王芳", "李娜", "刘洋", "陈静", "O'Neil", "50%_x", "赵敏"});
        // Age counts whole years only: 张伟 (born 1 Jan) and 王芳 (born 31 Dec) are both born in year
        // y-30, so both are 30.
        row("age 30 to 30: born 30 years ago, any birthday", {{"Age1", 30}, {"Age2", 30}}, {"张伟", "王芳"});
        // Bounds of 0 or below are ignored, so the result is everyone on the job.
        row("age 0 and negative add nothing", {{"Age1", 0}, {"Age2", -3}},
            {"张伟", "王芳", "李娜", "刘洋", "陈静", "O'Neil", "50%_x", "赵敏"});
        // 王芳 31 Dec, 李娜 31 May, 刘洋 31 Mar and 50%_x 31 Aug; no other birthday falls on the 31st.
        row("born on the 31st of any month", {{"BirthDay", 31}}, {"王芳", "李娜", "刘洋", "50%_x"});
        row("birth month", {{"BirthMonth", 8}}, {"O'Neil", "50%_x"});
        // A department matches its code prefix: 01, 0100 and 010203 all fall under 01.
        row("department with everything below it", {{"DeptId", "01"}}, {"张伟", "王芳", "李娜"});
        row("department 02", {{"DeptId", "02"}}, {"刘洋", "赵敏"});
        // 小芳 appears only in 王芳's nickname 王小芳, so the name criterion also searches NickName.
        row("name also matches the former name", {{"Name", "小芳"}}, {"王芳"});
        row("a quote stays data", {{"Name", "O'N"}}, {"O'Neil"});
        // Read literally, "0%_" is found only in "50%_x".
        row("% and _ are no wildcards", {{"Name", "0%_"}}, {"50%_x"});
        row("one space is a set criterion", {{"Sex", " "}}, {"O'Neil"});
        // Service of 5 to 10 years keeps 张伟 (joined y-5) and 王芳 (y-10) and drops 李娜 (y-1) and 刘洋
        // (y-20).
        row("years of service", {{"WorkAge1", 5}, {"WorkAge2", 10}}, {"张伟", "王芳"});
        // The bound is inclusive: 张伟 graduated exactly on 2000-07-01; 王芳's 2005 is later.
        row("graduated on or before", {{"GraduateDate2", QDate(2000, 7, 1)}}, {"张伟", "刘洋"});
        // Criteria combine with AND: of the women, only 王芳 was born in December.
        row("sex and month", {{"Sex", "女"}, {"BirthMonth", 12}}, {"王芳"});
        // The quoted text is compared as a value and matches nobody.
        row("injection", {{"Sex", "x' or '1'='1"}}, {});
    }
    // Each map entry is passed to SetValue before OpenWhere, so a row's keys act together.
    void criteria()
    {
        QFETCH(QVariantMap, criteria);
        QFETCH(QStringList, names);
        Fixture();
        TEmponWhere where;
        for (auto it = criteria.cbegin(); it != criteria.cend(); ++it)
            where.SetValue(it.key(), it.value());
        TEmponSet set;
        set.OpenWhere(&where);
        QCOMPARE(Names(set), names);
    }

    // The register shows the department as its path under 所在部门; the bare code is a
    // hidden column the user can choose.
    void registerShowsTheDepartmentPath()
    {
        QFETCH_GLOBAL(QString, engine);
        // engine comes from the global test data; this check runs only when it is sqlite.
        if (engine != QLatin1String("sqlite"))
            QSKIP("the register's columns are checked once, on SQLite");
        // A department 05 and its child 0502 are inserted and the cache is reloaded before Add, so
        // PathOf knows both.
        for (const auto& [code, name] : {std::pair{"05", "生产部"}, std::pair{"0502", "质检科"}})
            AppDatabase().ExecSql(QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
                                  {DBParam("Code", QString::fromUtf8(code)), DBParam("Name", QString::fromUtf8(name))});
        Departments().LoadAll();
        Add({"孙丽", "", "女", {}, "0502", {}, {}});
        TEmponSet set;
        // A null criteria object opens every on-job person, here only 孙丽.
        set.OpenWhere(nullptr);
        QCOMPARE(set.RecordCount(), 1);
        const TField* path = set.FieldByName(QStringLiteral("DutyDeptPath"));
        QVERIFY(path->Visible());
        QCOMPARE(path->DisplayLabel(), QStringLiteral("所在部门"));
        QCOMPARE(path->AsString(), Departments().PathOf(QStringLiteral("0502")));
        QVERIFY(path->AsString().contains(QStringLiteral("质检科")));
        QVERIFY(!set.FieldByName(QStringLiteral("DutyDeptId"))->Visible());
        QCOMPARE(set.FieldByName(QStringLiteral("DutyDeptId"))->AsString(), QStringLiteral("0502"));
    }

    // The assertions expect an empty database, so the first employee and the first image get id 1.
    void profileSaveAndReadBack()
    {
        TEmponSet set;
        set.OpenWhere();
        REmployee e;
        e.Name = QStringLiteral("孙丽");
        e.Birthday = QDate(1990, 4, 5);
        e.Photo = Jpeg(Qt::red);
        e.S[2] = QStringLiteral("自定义三");
        e.F[1] = 12.5;
        REmpjoin j;
        j.Code = QStringLiteral("00123");
        j.JoinDate = QDate(2015, 9, 1);
        j.DutyDeptId = QString(); // no department
        // Images start with id 0 in state New; the save assigns ids and resets the state to
        // Unchanged.
        REmpimgs images{
            REmpimg{0, 0, QStringLiteral(".jpg"), QStringLiteral("身份证"), Jpeg(Qt::blue), {}, REmpimg::New},
            REmpimg{0, 0, QStringLiteral(".jpg"), QStringLiteral("学历"), Jpeg(Qt::green), {}, REmpimg::New}};
        QVERIFY(set.SaveRecord(e, j, images));
        QCOMPARE(e.Id, 1); // the first employee
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0].Id, 1); // the first image
        QCOMPARE(images[1].State, int(REmpimg::Unchanged));
        // The saved row is added to the open set without opening it again.
        QCOMPARE(set.RecordCount(), 1); // shown without a re-query
        QCOMPARE(set.FieldByName(QStringLiteral("Age"))->AsInteger(), QDate::currentDate().year() - 1990);
        // An empty department code is stored as null, and Dutydate is set to the join date.
        QCOMPARE(StoredNumber(QStringLiteral(
                     "select count(*) from empjoin where EmpId=1 and DutyDeptId is null and Dutydate=JoinDate")),
                 1);
        // The photo lives in its own table, one row per employee.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from photo where EmpId=1")), 1);

        // Read back through a fresh store.
        REmployee again;
        REmpjoin againJoin;
        REmpimgs againImages;
        // The second argument 0 fetches the given id itself; 1 and 2 step to the next or prior
        // person (see navigationAndDeparted).
        QVERIFY(TEmponSet::FetchEmployee(1, 0, againImages, againJoin, again));
        QCOMPARE(again.Name, QStringLiteral("孙丽"));
        QCOMPARE(again.S[2], QStringLiteral("自定义三"));
        QCOMPARE(again.F[1].toDouble(), 12.5);
        QCOMPARE(againJoin.Code, QStringLiteral("00123"));
        QCOMPARE(again.Photo, e.Photo);
        QCOMPARE(againImages.size(), 2);
        QVERIFY(!againImages[0].Picture.isNull());

        // Clearing the photo deletes its row; saving again without one succeeds too.
        again.Photo.clear();
        // A Removed image is deleted on save and dropped from the vector, leaving one.
        againImages[1].State = REmpimg::Removed;
        QVERIFY(set.SaveRecord(again, againJoin, againImages));
        // The same copy saves a second time without conflict, and with no photo there is nothing
        // to delete.
        QVERIFY(set.SaveRecord(again, againJoin, againImages));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from photo")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empimages")), 1);
        QCOMPARE(againImages.size(), 1);
    }

    // Two editors of one person (in this program or on two workstations): the later save
    // of a profile read before the first one was saved is refused, nothing is overwritten,
    // and a deleted person is said to be deleted.
    void concurrentSavesNeverOverwrite()
    {
        QFETCH_GLOBAL(QString, engine);
        // One person, read twice, gives two editors that start from the same stored state.
        const int id = Add({"周一", "", "男", QDate(1990, 1, 1), "01", {}, {}});
        REmployee a, b;
        REmpjoin ja, jb;
        REmpimgs ia, ib;
        QVERIFY(TEmponSet::FetchEmployee(id, 0, ia, ja, a));
        QVERIFY(TEmponSet::FetchEmployee(id, 0, ib, jb, b));

        // Each editor saves through a store opened on the person, as the profile editor does;
        // a refused save says why, with what is stored now beside what was typed.
        const auto save = [](REmployee& e, REmpjoin& j, REmpimgs& i) {
            TEmponSet store;
            return store.OpenById(e.Id) && store.SaveRecord(e, j, i);
        };
        // Returns the conflict if the save throws TRecordConflict, otherwise nullopt; the save's
        // bool result is discarded.
        const auto refused = [](const std::function<bool()>& saveAction) -> std::optional<TRecordConflict> {
            try {
                saveAction();
            } catch (const TRecordConflict& conflict) {
                return conflict;
            }
            return std::nullopt;
        };
        a.Tel = QStringLiteral("13900000001");
        QVERIFY(save(a, ja, ia));
        // After its first save, editor a's copy matches the stored row, so a second save is
        // accepted.
        QVERIFY(save(a, ja, ia)); // the same editor saves again
        b.Address = QStringLiteral("新地址");
        // b was read before a saved, so b's save is refused.
        std::optional<TRecordConflict> conflict = refused([&] { return save(b, jb, ib); });
        QVERIFY(conflict && !conflict->Deleted());
        QVERIFY(conflict->Message().contains(QStringLiteral("该记录已被其他用户修改")));
        QStringList shown;
        // Each difference is "mine|stored": b typed 新地址 where nothing is stored, and a's Tel is
        // stored where b has none.
        for (const TRecordConflict::Difference& d : conflict->Differences())
            shown << d.mine + QLatin1Char('|') + d.stored;
        QVERIFY2(shown.contains(QStringLiteral("新地址|")) && shown.contains(QStringLiteral("|13900000001")),
                 qPrintable(shown.join(QLatin1Char(','))));
        // a's Tel remains and b's Address was not written.
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from employee where Tel='13900000001' and Address is null")),
            1);

        // Another workstation saves; then deletes while this one has the profile open.
        QVERIFY(TEmponSet::FetchEmployee(id, 0, ib, jb, b));
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // A second connection changes the row and increments RowVer, as another workstation's save
        // would; b's copy is now out of date.
        other.ExecSql(QStringLiteral("update employee set Tel='1', RowVer=RowVer+1 where Id=:Id"), {DBParam("Id", id)});
        b.Address = QStringLiteral("再改");
        conflict = refused([&] { return save(b, jb, ib); });
        QVERIFY(conflict && !conflict->Deleted());

        QVERIFY(TEmponSet::FetchEmployee(id, 0, ib, jb, b));
        TEmponSet held;
        // held has the person open before the other connection deletes the row.
        QVERIFY(held.OpenById(id)); // read before the other workstation deletes
        other.ExecSql(QStringLiteral("delete from employee where Id=:Id"), {DBParam("Id", id)});
        conflict = refused([&] { return held.SaveRecord(b, jb, ib); });
        // Saving over a deleted row raises a conflict marked Deleted, and nothing is written back.
        QVERIFY(conflict && conflict->Deleted());
        QCOMPARE(conflict->Message(), QStringLiteral("该记录已被其他用户删除"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 0);
    }

    // Image 999 in state Changed has no stored row, so saving empimages fails.
    void failedSaveLeavesNothing()
    {
        TRecordingMessageHandler messages;
        TEmponSet set;
        set.OpenWhere();
        REmployee e;
        e.Name = QStringLiteral("失败");
        e.Photo = Jpeg(Qt::red);
        REmpjoin j;
        REmpimgs images{
            REmpimg{999, 0, QStringLiteral(".jpg"), QStringLiteral("不存在"), Jpeg(Qt::blue), {}, REmpimg::Changed}};
        QVERIFY(!set.SaveRecord(e, j, images));
        // The failure is reported through the message handler with the table's name.
        QCOMPARE(messages.Last(), QStringLiteral("\r\n表empimages保存失败\t"));
        // The save rolls back as a whole: no id is given out, no row is added to the set and all
        // four tables stay empty.
        QCOMPARE(e.Id, 0);
        QCOMPARE(set.RecordCount(), 0);
        for (const char* table : {"employee", "empjoin", "photo", "empimages"})
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0);
    }

    void deleteRemovesEveryDependentRow()
    {
        Fixture();
        TDatabase& db = AppDatabase();
        // One dependent row for employee 1 goes into each related table; empback hangs on the
        // employee's empjout row 5.
        const TDBParameters p{DBParam("E", 1)};
        db.ExecSql(QStringLiteral("insert into photo(EmpId, Ext) values (:E, '.jpg')"), p);
        db.ExecSql(QStringLiteral("insert into empimages(Id, EmpId, Ext) values (1, :E, '.jpg')"), p);
        db.ExecSql(QStringLiteral("insert into empjout(Id, EmpId) values (5, :E)"), p);
        db.ExecSql(QStringLiteral("insert into empback(JoutId) values (5)"));
        db.ExecSql(QStringLiteral("insert into postmove(Id, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into vacation(Id, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into certificates(Id, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into tests(Id, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into contracts(ContractId, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into rewards(Id, EmpId) values (1, :E)"), p);
        db.ExecSql(QStringLiteral("insert into Trains(TrnId, TrnEmpid) values (1, :E)"), p);

        // Without right 10 nothing happens.
        {
            TRecordingMessageHandler messages;
            // A fresh operator logged in as clerk cannot delete; DeleteEmployee throws TQmError
            // and the row remains.
            CurrentOperator() = TOperator();
            CurrentOperator().LoginId = QStringLiteral("clerk");
            REmployee e;
            e.Id = 1;
            QVERIFY_THROWS_EXCEPTION(TQmError, TEmponSet::DeleteEmployee(e));
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Id=1")), 1);
            // Logging back in as sa lets the deletion below go ahead.
            CurrentOperator().LoginId = QStringLiteral("sa");
        }
        TEmponSet set;
        set.OpenWhere();
        REmployee e;
        e.Id = 1;
        QVERIFY(set.DeleteRecord(e));
        // Eight people are on the job; deleting one leaves 7 rows in the open set.
        QCOMPARE(set.RecordCount(), 7);
        // Two entries carry their own where clause, which becomes part of the count query.
        for (const char* table :
             {"photo", "empimages", "empjout", "empback", "postmove", "vacation", "certificates", "contracts", "tests",
              "rewards", "Trains", "empjoin where EmpId=1", "employee where Id=1"})
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0);

        // Deleted meanwhile by another workstation: one error that says 删除 failed.
        QCOMPARE(ErrorOf([&] { TEmponSet::DeleteEmployee(e); }),
                 QStringLiteral("删除失败, 该职员可能已被其他用户删除."));
    }

    void navigationAndDeparted()
    {
        Fixture();
        REmployee e;
        REmpjoin j;
        REmpimgs images;
        // Stepping next from 8 would reach 9, who has left, so the fetch fails.
        QVERIFY(!TEmponSet::FetchEmployee(8, 1, images, j, e)); // 9 has left
        QVERIFY(!TEmponSet::FetchEmployee(9, 0, images, j, e));
        QVERIFY(!TEmponSet::FetchEmployee(0, 0, images, j, e));
        // Direction 2 steps to the prior id (3 to 2); direction 1 steps to the next (3 to 4).
        QVERIFY(TEmponSet::FetchEmployee(3, 2, images, j, e));
        QCOMPARE(e.Id, 2);
        QVERIFY(TEmponSet::FetchEmployee(3, 1, images, j, e));
        QCOMPARE(e.Id, 4);

        TEmponSet set;
        // A departed person cannot be opened; 陈静 (id 5) can, and her Age is null.
        QVERIFY(!set.OpenById(9));
        QVERIFY(set.OpenById(5));
        QVERIFY(set.FieldByName(QStringLiteral("Age"))->IsNull()); // no birthday
        set.OpenWhere();
        e.Id = 1;
        // On the first row, PriorRecord succeeds and stays on id 1.
        QVERIFY(set.PriorRecord(e, j, images)); // the first row stays the first row
        QCOMPARE(e.Id, 1);
        QVERIFY(set.NextRecord(e, j, images));
        QCOMPARE(e.Id, 2);
        // Returns the number of people born in August: O'Neil and 50%_x.
        QCOMPARE(set.OpenBirthdayMonth(8), 2);
    }

    // Who else holds a 档案号: any other person, departed ones too; never the person asking.
    void holderOfAFileNumber()
    {
        Fixture();
        // The second argument names the person asking: 王芳 is id 2, so asking as 0 or 1 returns her
        // name and asking as 2 returns empty.
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A王芳"), 0), QStringLiteral("王芳"));
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A王芳"), 1), QStringLiteral("王芳"));
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A王芳"), 2), QString());
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A已离职"), 1), QStringLiteral("已离职"));
        // Codes must match in full; "A王" is only a prefix.
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A王"), 0), QString());
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A50%_x"), 0), QStringLiteral("50%_x"));
        // % is not a wildcard here, so "A50%%x" matches nobody.
        QCOMPARE(TEmployeeRows::HolderOfCode(QStringLiteral("A50%%x"), 0), QString());
        QCOMPARE(TEmployeeRows::HolderOfCode(QString(), 0), QString());
    }

    void imagesOfAnyCaseAndUnknownFormats()
    {
        // Employee 7 has no employee row; LoadImages reads empimages by EmpId alone.
        AppDatabase().ExecSql(
            QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values (1, 7, 'a', '.JPG', :P)"), {},
            {TxDBParameter{QStringLiteral("P"), Jpeg(Qt::yellow)}});
        AppDatabase().ExecSql(
            QStringLiteral("insert into empimages(Id, EmpId, Subject, Ext, Photo) values (2, 7, 'b', '.wmf', :P)"), {},
            {TxDBParameter{QStringLiteral("P"), QByteArray("not a picture")}});
        // The .JPG extension in capitals still decodes, while the .wmf bytes do not; that row
        // keeps its raw Data with a null Picture.
        REmpimgs images;
        TEmployeeRows::LoadImages(7, images);
        QCOMPARE(images.size(), 2);
        QVERIFY(!images[0].Picture.isNull());
        QVERIFY(images[1].Picture.isNull()); // kept, shown as not displayable, nothing lost
        QCOMPARE(images[1].Data, QByteArray("not a picture"));
    }

    // TEmployeeSet saves only the person, so it writes no employment row.
    void applicantStore()
    {
        QFETCH_GLOBAL(QString, engine);
        TEmployeeSet set;
        REmployee e;
        e.Name = QStringLiteral("应聘者");
        e.Birthday = QDate(QDate::currentDate().year() - 22, 1, 1);
        QVERIFY(set.SaveRecord(e));
        QCOMPARE(e.Id, 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin")), 0); // an applicant has no employment
        TEmployeeSet read;
        QVERIFY(read.OpenById(1));
        // Born on 1 January, 22 years before this year, so the whole-year age is 22.
        QCOMPARE(read.FieldByName(QStringLiteral("Age"))->AsInteger(), 22);
    }

    // A text longer than its column, or holding a NUL, is refused by its caption on every
    // engine before anything is written; a text that fits is stored exactly (PostgreSQL's
    // varchar(30) takes 30 CJK characters). Both employee stores follow the rule.
    void textsThatDoNotFitAreRefusedOnEveryEngine_data()
    {
        // An empty message means the text must be stored; otherwise it is the exact refusal the
        // handler must record.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: stored
        // "欧阳" repeated 15 times is exactly 30 characters; one more character makes 31.
        const QString name30 = QStringLiteral("欧阳").repeated(15);
        const QString nul = QStringLiteral("张") + QChar(0) + QStringLiteral("三");
        auto row = [&](const char* name, const char* field, const QString& text, const char* message) {
            QTest::newRow(name) << QString::fromLatin1(field) << text << QString::fromUtf8(message);
        };
        row("name of 30 CJK characters", "Name", name30, "");
        row("name of 31 characters", "Name", name30 + QStringLiteral("娜"), "姓名 太长: 最多 30 个字符, 现有 31 个。");
        row("NUL in the name", "Name", nul, "姓名 含有不能保存的字符(NUL)。");
        // 10000 copies of one CJK character, for a memo column with no length limit.
        row("memo without a limit", "Biography", QString(10000, QChar(0x5386)), "");
        row("NUL in a memo", "Biography", nul, "个人简历 含有不能保存的字符(NUL)。");
        // Code belongs to the employment row, whose limit is 50, so 51 digits are refused.
        row("employment column", "Code", QString(51, QLatin1Char('7')), "档案号 太长: 最多 50 个字符, 现有 51 个。");
    }
    void textsThatDoNotFitAreRefusedOnEveryEngine()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        REmployee e;
        e.Name = QStringLiteral("孙丽");
        REmpjoin j;
        // Binds target to the field the row names; any other name falls back to Biography.
        QString& target = field == QLatin1String("Name")   ? e.Name
                          : field == QLatin1String("Code") ? j.Code
                                                           : e.Biography;
        target = text;
        REmpimgs images;
        TEmponSet set;
        set.OpenWhere();
        // Name's MaxLength of 30 comes from the schema and matches the limit in the messages.
        QCOMPARE(set.FieldByName(QStringLiteral("Name"))->MaxLength(), 30); // the edit boxes' limit, from the schema
        QCOMPARE(set.SaveRecord(e, j, images), message.isEmpty());
        // The store of persons without employment (recruitment) follows the same rule.
        TEmployeeSet applicant;
        REmployee a = e;
        a.Id = 0;
        const bool employeeColumn = field != QLatin1String("Code");
        // The applicant store has no Code column, so the Code row saves there even though
        // TEmponSet refuses it.
        QCOMPARE(applicant.SaveRecord(a), message.isEmpty() || !employeeColumn);
        if (!message.isEmpty()) {
            // Both stores refuse an employee column, giving two identical messages; for Code only
            // TEmponSet refuses, giving one.
            const QStringList expected(employeeColumn ? 2 : 1, QStringLiteral("\r\n%1\t").arg(message));
            QCOMPARE(messages.Messages(), expected);
            QCOMPARE(e.Id, 0);
            QCOMPARE(set.RecordCount(), 0);
            // In the Code case, the applicant store has already written its one employee row.
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), employeeColumn ? 0 : 1);
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin")), 0);
            return;
        }
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join(QLatin1Char('|'))));
        REmployee again;
        REmpjoin againJoin;
        REmpimgs againImages;
        QVERIFY(TEmponSet::FetchEmployee(e.Id, 0, againImages, againJoin, again));
        // Only Name and Biography rows reach this point, since the Code row has a message and
        // returned early.
        QCOMPARE(field == QLatin1String("Name") ? again.Name : again.Biography, text);
        TEmployeeSet read;
        QVERIFY(read.OpenById(a.Id));
        QCOMPARE(read.FieldByName(field)->AsString(), text);
    }
};

// Runs the test class without a GUI; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestEmployees)
#include "tst_employees.moc"

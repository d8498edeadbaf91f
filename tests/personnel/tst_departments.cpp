/*
 * Checks the shared department set returned by Departments() against the database, on the engine
 * each run supplies. It covers how AddChild picks a code, how FatherIdx and paths are loaded, and
 * how Rename and DeleteBranch treat changes made by other workstations and rows that refer to a
 * branch. It also covers how a TDeptIdField looks up names and paths. Codes use two digits per
 * level, with each child's code starting with its parent's. Each test writes rows directly through
 * AppDatabase(), calls LoadAll where the set must see them, and checks both the stored rows and
 * the loaded set. Other workstations are played by a second TDatabase, either in this thread or in
 * a thread holding the department key lock.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordSet.h"
#include "data/TTransaction.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TDeptIdField.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TTestDatabase.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <functional>

namespace {

// The default note is a null QVariant typed as a string, which binds as SQL NULL, so Insert(code,
// name) leaves Note empty.
void Insert(const QString& code, const QString& name, const QVariant& note = QVariant(QMetaType::fromType<QString>()))
{
    AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name,[Note]) values(:Code,:Name,:Note)"),
                              {DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), name),
                               DBParam(QStringLiteral("Note"), note)});
}

QStringList StoredCodes()
{
    // Ordered by code, so a parent comes before its children; every expected list below is written
    // in that order.
    return StoredTexts(QStringLiteral("select Code from department order by Code"));
}

// A small organisation: two top-level departments, one of them with a gap (0201 is missing).
void InsertOrganisation()
{
    // In code order these are 01, 0102, 010201, 0103, 02 and 020101. Code 0201 is absent, so
    // 020101 has no parent row.
    Insert(QStringLiteral("01"), QStringLiteral("总部"));
    Insert(QStringLiteral("0102"), QStringLiteral("财务部"));
    Insert(QStringLiteral("010201"), QStringLiteral("会计组"));
    Insert(QStringLiteral("0103"), QStringLiteral("人事部"));
    Insert(QStringLiteral("02"), QStringLiteral("分厂"));
    Insert(QStringLiteral("020101"), QStringLiteral("车间一组"));
}

// The rows of the shared department set: code -> (FatherIdx, Path).
QMap<QString, QPair<int, QString>> LoadedRows()
{
    // Reads by row index instead of moving the current record, so loading the rows leaves RecNo
    // where it was.
    QMap<QString, QPair<int, QString>> rows;
    TDepartmentSet& set = Departments();
    const TDataSet& data = set.DataSet();
    for (int row = 0; row < data.RecordCount(); ++row) {
        rows.insert(data.Value(row, set.CodeFld()->Index()).toString(),
                    {data.Value(row, set.FatherIndexFld()->Index()).toInt(),
                     data.Value(row, set.PathFld()->Index()).toString()});
    }
    return rows;
}

// Another workstation takes the department key lock, runs the statement and commits once
// this one is seen waiting (PostgreSQL lists waiting locks; SQLite's writers queue at the
// start of their transaction anyway); meanwhile this workstation runs the action. Returns
// the other workstation's error, empty when it had none.
QString WhileAnotherHoldsTheLock(const QString& engine, const QString& statement, const std::function<void()>& action)
{
    const QString connection = TTestDatabase::ConnectionString(engine);
    // Only PostgreSQL is polled for waiters; on other engines the holder commits as soon as its
    // statement has run.
    const bool showsWaiters = engine == QLatin1String("postgresql");
    QSemaphore holding;
    QString otherError;
    // The thread uses its own TDatabase and connection, as another workstation would. otherError
    // is written there and read only after wait(), which orders the write before the read.
    QThread* other = QThread::create([&] {
        try {
            TDatabase db;
            if (!db.Connect(connection))
                throw TQmError(QStringLiteral("no second connection"));
            TTransaction transaction(db);
            db.LockKeys(QStringLiteral("department"));
            db.ExecCommand(statement);
            // Released only once the lock is held and the statement has run, so the action below
            // starts while the other side still holds the lock.
            holding.release();
            // Polls up to 2000 times, 5 ms apart, or about 10 seconds, for an ungranted lock,
            // which means this workstation is waiting. The commit follows either way.
            for (int poll = 0; showsWaiters && poll < 2000; ++poll) {
                QSqlQuery waiting = db.OpenQuery(QStringLiteral("select count(*) from pg_locks where not granted"));
                if (waiting.next() && waiting.value(0).toInt() > 0)
                    break;
                QThread::msleep(5);
            }
            transaction.Commit();
        } catch (const TQmError& e) {
            // The semaphore is released on failure too, so the acquire below cannot wait forever.
            otherError = e.Message();
            holding.release();
        }
    });
    other->start();
    // Blocks until the other side holds the lock or has failed.
    holding.acquire();
    action();
    other->wait();
    delete other;
    return otherError;
}

} // namespace

class TestDepartments : public TEngineTestCase
{
    Q_OBJECT
private slots:
    void newCodes_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // the new code, or a part of the refusal
        struct Case
        {
            const char* title;
            QStringList existing;
            QString parent;
            QString name;
            QString expected;
        };
        // The name has blanks at both ends; an added department stores it trimmed, as 新部门.
        const QString name = QStringLiteral(" 新部门 ");
        // The expected codes, worked through: a child gets the largest two-digit suffix among its
        // direct children plus one, so 0105 leads to 0106 and 0109 to 0110. 010099 is a grandchild
        // and does not count, so 0100 leads to 0101. A parent with no children gets 00, and 99 at
        // either level leaves no next code. The last name is 31 characters long, one over the
        // limit the refusal names.
        const QList<Case> cases{
            {"first top level", {}, "", name, "00"},
            {"second top level", {"00"}, "", name, "01"},
            {"first child", {"00"}, "00", name, "0000"},
            {"next after the largest", {"01", "0100", "0103", "0105"}, "01", name, "0106"},
            {"after 09 comes 10", {"01", "0100", "0109"}, "01", name, "0110"},
            {"grandchildren are not children", {"01", "0100", "010099"}, "01", name, "0101"},
            {"third level", {"01", "0102", "010200"}, "0102", name, "010201"},
            {"suffix 99 is the last", {"01", "0100", "0199"}, "01", name, "不能再添加下级部门"},
            {"top level 99 is the last", {"99"}, "", name, "不能再添加顶级部门"},
            {"suffix not two digits", {"01", "0100", "01A1"}, "01", name, "不是数字"},
            {"parent deleted meanwhile", {"01"}, "02", name, "已不存在"},
            {"no name", {"01"}, "01", "", "不能为空"},
            {"blanks only", {"01"}, "01", "   ", "不能为空"},
            {"name longer than the column", {"01"}, "01", QString(31, QChar(0x90e8)), "最多30个字"},
        };
        for (const Case& c : cases)
            QTest::newRow(c.title) << c.existing << c.parent << c.name << c.expected;
    }
    // Each existing code is inserted, named 部门 followed by the code, before the add.
    void newCodes()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& code : existing)
            Insert(code, QStringLiteral("部门") + code);

        // Codes are ASCII digits and every refusal begins with a Chinese character, so the first
        // character tells which kind of case this is.
        const bool refused = expected.front().unicode() > 0x7f; // a Chinese message, not a code
        if (refused) {
            try {
                // The refusal must be a non-silent TQmError whose message contains the expected
                // part.
                Departments().AddChild(parent, name);
                QFAIL("the department was added");
            } catch (const TQmError& e) {
                QVERIFY(!e.Silent());
                QVERIFY2(e.Message().contains(expected), qPrintable(e.Message()));
            }
            // A refused add writes nothing; this compare works because each existing list is given
            // in code order, as StoredCodes returns it.
            QCOMPARE(StoredCodes(), existing);
            return;
        }
        // AddChild returns the new code. Its row holds the trimmed name and a NULL note, and the
        // shared set sees it at once through NameOf.
        QCOMPARE(Departments().AddChild(parent, name), expected);
        QCOMPARE(StoredValue(QStringLiteral("select Name from department where Code=:Code"),
                             {DBParam(QStringLiteral("Code"), expected)})
                     .toString(),
                 QStringLiteral("新部门"));
        QVERIFY(StoredValue(QStringLiteral("select [Note] from department where Code=:Code"),
                            {DBParam(QStringLiteral("Code"), expected)})
                    .isNull());
        // The shared set is reloaded with the new department.
        QCOMPARE(Departments().NameOf(expected), QStringLiteral("新部门"));
    }

    void fatherIndexAndPath()
    {
        InsertOrganisation();
        Departments().LoadAll();

        const auto rows = LoadedRows();
        QCOMPARE(rows.keys(), (QStringList{"01", "0102", "010201", "0103", "02", "020101"}));
        // FatherIdx is the 1-based position of the parent in code order, 0 at the top; a
        // missing parent (0201) counts the codes before where it would be.
        QCOMPARE(rows.value("01"), qMakePair(0, QStringLiteral("总部")));
        // Traced: in code order 01 is first and 0102 second, so their children get 1 and 2. 020101
        // would follow 0201, which would sit after the five codes 01 through 02, so it gets 5. A
        // top-level path is the bare name; lower levels start with two backslashes and separate
        // names with one.
        QCOMPARE(rows.value("0102"), qMakePair(1, QStringLiteral("\\\\总部\\财务部")));
        QCOMPARE(rows.value("010201"), qMakePair(2, QStringLiteral("\\\\总部\\财务部\\会计组")));
        QCOMPARE(rows.value("0103"), qMakePair(1, QStringLiteral("\\\\总部\\人事部")));
        QCOMPARE(rows.value("02"), qMakePair(0, QStringLiteral("分厂")));
        QCOMPARE(rows.value("020101"), qMakePair(5, QStringLiteral("\\\\分厂\\车间一组")));
        // Loading leaves the set on its first row.
        QCOMPARE(Departments().DataSet().RecNo(), 0);

        QCOMPARE(Departments().PathOf(QStringLiteral("0102")), QStringLiteral("\\\\总部\\财务部"));
        // Unknown and empty codes give an empty path, just as 03 gives an empty name below.
        QCOMPARE(Departments().PathOf(QStringLiteral("0199")), QString());
        QCOMPARE(Departments().PathOf(QString()), QString());
        QCOMPARE(Departments().NameOf(QStringLiteral("0103")), QStringLiteral("人事部"));
        QCOMPARE(Departments().NameOf(QStringLiteral("03")), QString());

        // The labels the grids show.
        QCOMPARE(Departments().CodeFld()->DisplayLabel(), QStringLiteral("编码"));
        QCOMPARE(Departments().NameFld()->DisplayLabel(), QStringLiteral("类别名称"));
        QCOMPARE(Departments().PathFld()->DisplayLabel(), QStringLiteral("类别全称"));
        QCOMPARE(Departments().FatherIndexFld()->DisplayLabel(), QStringLiteral("父节点位置"));
    }

    void renameClearsTheNoteAndRenamesPaths()
    {
        InsertOrganisation();
        AppDatabase().ExecCommand(QStringLiteral("update department set [Note]='备注' where Code='01'"));
        Departments().LoadAll();

        // Renaming 01 clears its note and keeps its children's names, while their paths take on
        // the new name.
        Departments().Rename(QStringLiteral("01"), QStringLiteral("集团总部"));
        QCOMPARE(StoredValue(QStringLiteral("select Name from department where Code='01'")).toString(),
                 QStringLiteral("集团总部"));
        QVERIFY(StoredValue(QStringLiteral("select [Note] from department where Code='01'")).isNull());
        QCOMPARE(StoredValue(QStringLiteral("select Name from department where Code='0102'")).toString(),
                 QStringLiteral("财务部"));
        QCOMPARE(Departments().PathOf(QStringLiteral("010201")), QStringLiteral("\\\\集团总部\\财务部\\会计组"));

        // A department another workstation has deleted is not silently "renamed".
        QVERIFY_THROWS_EXCEPTION(TQmError, Departments().Rename(QStringLiteral("0201"), QStringLiteral("新")));
        // 0201 is not in the table, so the rename throws instead of writing anything, and the
        // table still holds six rows.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from department")).toInt(), 6);
    }

    // Two workstations rename one department: the second is told and overwrites nothing;
    // once its tree shows the other's name, its own rename goes through.
    void renameMadeElsewhereIsNotOverwritten()
    {
        QFETCH_GLOBAL(QString, engine);
        InsertOrganisation();
        Departments().LoadAll();
        // A second connection with its own set plays the other workstation, in this thread.
        TDatabase otherDb;
        QVERIFY(otherDb.Connect(TTestDatabase::ConnectionString(engine)));
        TDepartmentSet other(&otherDb);
        other.LoadAll();
        other.Rename(QStringLiteral("01"), QStringLiteral("甲公司"));
        // This set still holds the old name 总部, so its rename is refused with a message naming the
        // other's new name. After the refusal this set already shows 甲公司, and the retry goes
        // through.
        try {
            Departments().Rename(QStringLiteral("01"), QStringLiteral("乙公司"));
            QFAIL("renamed over the other workstation's name");
        } catch (const TQmError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("已被其他用户改名为\"甲公司\"")), qPrintable(e.Message()));
        }
        QCOMPARE(StoredValue(QStringLiteral("select Name from department where Code='01'")).toString(),
                 QStringLiteral("甲公司"));
        QCOMPARE(Departments().NameOf(QStringLiteral("01")), QStringLiteral("甲公司"));
        Departments().Rename(QStringLiteral("01"), QStringLiteral("乙公司"));
        QCOMPARE(StoredValue(QStringLiteral("select Name from department where Code='01'")).toString(),
                 QStringLiteral("乙公司"));
    }

    void deleteBranchRemovesTheSubtreeOnly_data()
    {
        // Deleting removes the code and every code beginning with it: 0102 takes 010201 along, 01
        // takes its whole branch, and a leaf removes only itself.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("middle level") << QStringLiteral("0102") << QStringList{"01", "0103", "02", "020101"};
        QTest::newRow("top level") << QStringLiteral("01") << QStringList{"02", "020101"};
        QTest::newRow("leaf") << QStringLiteral("020101") << QStringList{"01", "0102", "010201", "0103", "02"};
    }
    void deleteBranchRemovesTheSubtreeOnly()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, remaining);
        InsertOrganisation();
        Departments().LoadAll();
        // Both the table and the reloaded set must lose exactly the branch, and the path of the
        // deleted code becomes empty.
        Departments().DeleteBranch(code);
        QCOMPARE(StoredCodes(), remaining);
        QCOMPARE(LoadedRows().keys(), remaining);
        QCOMPARE(Departments().PathOf(code), QString());

        // The empty code would be every department.
        QVERIFY_THROWS_EXCEPTION(TQmError, Departments().DeleteBranch(QString()));
        // The empty code, a prefix of every code, was refused, and the table kept what it had.
        QCOMPARE(StoredCodes(), remaining);
    }

    // A branch is deleted only while no row refers to one of its codes; the refusal counts
    // the distinct people those rows name.
    void deleteBranchRefusedWhilePeopleReferToIt_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("people"); // 0: the branch is deleted
        struct Case
        {
            const char* title;
            QStringList rows;
            QString branch;
            int people;
        };
        // Each row names a department through one column: the join row's duty or join department,
        // a departure's department, a reinstatement's department, either side of a move, or a
        // monthly pay row's department.
        const QString join = QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId,JoinDeptId) values");
        const QString jout = QStringLiteral("insert into empjout(Id,EmpId,OutDeptId) values");
        const QString move = QStringLiteral("insert into postmove(Id,EmpId,DeptId1,DeptId2) values");
        const QString pay = QStringLiteral("insert into gz_monthemp(Id,MonthId,EmpId,EmpDeptId) values");
        // Traced for people counted once, on branch 01 (codes 01, 0102, 010201 and 0103): employee
        // 1 counts through a join and a departure, 2 through a join and a move, 3 through two pay
        // rows, and 4 is only in 02, which makes three distinct people. In the last case every row
        // names 02, 020101 or 0103, none of them under 0102, so the branch is deleted.
        const QList<Case> cases{
            {"on-job in a lower level", {join + "(1,'1','010201','02')"}, "01", 1},
            {"joined there", {join + "(1,'1','02','0103')"}, "0103", 1},
            {"departed from there", {jout + "(1,5,'0102')"}, "0102", 1},
            {"reinstated there",
             {jout + "(1,5,'02')", QStringLiteral("insert into empback(JoutId,BackDeptId) values(1,'0102')")},
             "0102",
             1},
            {"moved away", {move + "(1,2,'0102','02')"}, "01", 1},
            {"moved there", {move + "(1,2,'02','0103')"}, "0103", 1},
            {"paid there", {pay + "(1,1,3,'0102')"}, "0102", 1},
            {"people counted once",
             {join + "(1,'1','010201','010201')", join + "(2,'2','0103',null)", jout + "(1,1,'0102')",
              move + "(1,2,'0103','0102')", pay + "(1,1,3,'01')", pay + "(2,2,3,'0103')", join + "(4,'4','02','02')"},
             "01",
             3},
            {"people elsewhere only",
             {join + "(1,'1','02','020101')", jout + "(1,1,'0103')", move + "(1,1,'0103','02')",
              pay + "(1,1,1,'0103')"},
             "0102",
             0},
        };
        for (const Case& c : cases)
            QTest::newRow(c.title) << c.rows << c.branch << c.people;
    }
    void deleteBranchRefusedWhilePeopleReferToIt()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, branch);
        QFETCH(int, people);
        InsertOrganisation();
        for (const QString& row : rows)
            AppDatabase().ExecCommand(row);
        Departments().LoadAll();
        const QStringList before = StoredCodes();
        if (people == 0) {
            Departments().DeleteBranch(branch);
            // With no people, the expected codes are the loaded ones minus every code beginning
            // with the branch.
            QStringList remaining = before;
            remaining.removeIf([&](const QString& code) { return code.startsWith(branch); });
            QCOMPARE(StoredCodes(), remaining);
            return;
        }
        try {
            Departments().DeleteBranch(branch);
            QFAIL("the branch was deleted");
        } catch (const TQmError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("删除类别失败，可能的原因是该类别下已有人员资料，这种情况是不能被删除的。\r\n"
                                    "该部门下有 %1 人。")
                         .arg(people));
        }
        // A refused delete leaves both the table and the loaded set as they were.
        QCOMPARE(StoredCodes(), before);
        QCOMPARE(LoadedRows().keys(), before);
        // No transaction is left open after the refusal.
        QCOMPARE(AppDatabase().TransLevel(), 0);
    }

    // Another workstation holds the department key lock while it puts a person into the
    // branch; the delete waits for it, then sees the person and refuses.
    void deleteBranchWaitsForTheKeyLock()
    {
        QFETCH_GLOBAL(QString, engine);
        InsertOrganisation();
        Departments().LoadAll();
        QString refusal;
        // The other workstation puts a person into 010201 under the key lock. DeleteBranch of 0102
        // waits for that commit and then counts the person.
        const QString otherError = WhileAnotherHoldsTheLock(
            engine, QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId) values(1,'1','010201')"), [&] {
                try {
                    Departments().DeleteBranch(QStringLiteral("0102"));
                } catch (const TQmError& e) {
                    refusal = e.Message();
                }
            });
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY2(refusal.endsWith(QStringLiteral("该部门下有 1 人。")), qPrintable(refusal));
        // The other's row is committed, and no department was removed.
        QCOMPARE(StoredCodes(), (QStringList{"01", "0102", "010201", "0103", "02", "020101"}));
    }

    void deptIdFieldLooksUpNameAndPath()
    {
        InsertOrganisation();
        // Employee 3 names a code that does not exist and employee 4 names none, so both look up
        // empty names and paths.
        const QList<QPair<int, QString>> employees{{1, "0102"}, {2, "02"}, {3, "0199"}, {4, ""}};
        for (const auto& [id, dept] : employees) {
            AppDatabase().ExecCommand(
                QStringLiteral("insert into empjoin(EmpId,Code,DutyDeptId) values(:Id,:Code,:Dept)"),
                {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), QString::number(id)),
                 DBParam(QStringLiteral("Dept"), dept)});
        }
        Departments().LoadAll();

        // The record set declares only EmpId. The field is built on its data set with the names of
        // the path, name and code fields, and the code field is the DutyDeptId column the query
        // below fills.
        TRecordSet employeesSet;
        employeesSet.AddField(TFieldKind::Integer, QStringLiteral("EmpId"));
        TDeptIdField dept(employeesSet.DataSet(), QStringLiteral("DutyDeptPath"), QStringLiteral("DutyDeptName"),
                          QStringLiteral("DutyDeptId"));
        QCOMPARE(dept.CodeFld()->FieldName(), QStringLiteral("DutyDeptId"));
        QCOMPARE(dept.CodeFld()->DisplayLabel(), QStringLiteral("部门编码"));
        QCOMPARE(dept.NameFld()->DisplayLabel(), QStringLiteral("部门名称"));
        // The name is hidden and the path shown, headed 所在部门.
        QVERIFY(!dept.NameFld()->Visible());
        QCOMPARE(dept.PathFld()->DisplayLabel(), QStringLiteral("所在部门"));
        QVERIFY(dept.PathFld()->Visible());

        employeesSet.OpenSql(QStringLiteral("select EmpId, DutyDeptId from empjoin order by EmpId"));
        QCOMPARE(employeesSet.RecordCount(), 4);
        auto column = [&](const TField* field) {
            QStringList values;
            for (int row = 0; row < employeesSet.RecordCount(); ++row)
                values << employeesSet.DataSet().Value(row, field->Index()).toString();
            return values;
        };
        QCOMPARE(column(dept.NameFld()), (QStringList{"财务部", "分厂", "", ""}));
        QCOMPARE(column(dept.PathFld()), (QStringList{"\\\\总部\\财务部", "分厂", "", ""}));
        // FieldByName reads the current row, so the record number is moved to employee 2 first.
        employeesSet.DataSet().SetRecNo(1);
        QCOMPARE(employeesSet.FieldByName(QStringLiteral("DutyDeptPath"))->AsString(), QStringLiteral("分厂"));

        // The lookups follow the shared set without reopening: a rename shows at once, a
        // branch removed from the table (its people keep their codes) leaves them without a
        // department path. DeleteBranch refuses a branch with people in it.
        Departments().Rename(QStringLiteral("01"), QStringLiteral("集团"));
        // Read again without reopening employeesSet, the path already carries the new name.
        QCOMPARE(column(dept.PathFld()).first(), QStringLiteral("\\\\集团\\财务部"));
        // Refused because employee 1 is in 0102, so the path stays as it was.
        QVERIFY_THROWS_EXCEPTION(TQmError, Departments().DeleteBranch(QStringLiteral("01")));
        QCOMPARE(column(dept.PathFld()).first(), QStringLiteral("\\\\集团\\财务部"));
        // Deleting in SQL skips that check. After LoadAll, employee 1's path is empty while the
        // stored code stays 0102.
        AppDatabase().ExecCommand(QStringLiteral("delete from department where Code like '01%'"));
        Departments().LoadAll();
        QCOMPARE(column(dept.PathFld()), (QStringList{"", "分厂", "", ""}));
        QCOMPARE(StoredValue(QStringLiteral("select DutyDeptId from empjoin where EmpId=1")).toString(),
                 QStringLiteral("0102"));
    }

    // Another workstation holds the department key lock with its new code 0100 written but not
    // committed; this one adding under the same parent waits for it and takes the next code.
    void twoWorkstationsNeverShareACode()
    {
        QFETCH_GLOBAL(QString, engine);
        Insert(QStringLiteral("01"), QStringLiteral("总部"));
        Departments().LoadAll();

        QString code;
        const QString otherError = WhileAnotherHoldsTheLock(
            engine, QStringLiteral("insert into department(Code,Name) values('0100','甲')"), [&] {
                try {
                    code = Departments().AddChild(QStringLiteral("01"), QStringLiteral("乙"));
                } catch (const TQmError& e) {
                    code = e.Message();
                }
            });
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(code, QStringLiteral("0101"));
        QCOMPARE(StoredCodes(), (QStringList{"01", "0100", "0101"}));
    }
};

QTEST_GUILESS_MAIN(TestDepartments)
#include "tst_departments.moc"

#include "data/TDatabase.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/TEmpbackWhere.h"
#include "personnel/TEmpjoutSet.h"
#include "personnel/TEmpoffSet.h"
#include "personnel/TEmpoffWhere.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/TSampleData.h"
#include "security/TOperator.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

// Dimission, the departed register and reinstatement, as the stores do them: who is on the
// job and who has left, in every order of steps and with windows that show stale records.
namespace {

QVariant JoutId(int empId)
{
    return StoredValue(QStringLiteral("select JoutId from employee where Id=:Id"), {DBParam("Id", empId)});
}

QString Employment(int empId)
{
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select Code, JoinDate, DutyDeptId, DutyName, Dutydate from empjoin where EmpId=:EmpId"),
        {DBParam("EmpId", empId)});
    QStringList values;
    if (q.next())
        for (int i = 0; i < 5; ++i)
            values << q.value(i).toString();
    return values.join(QLatin1Char('|'));
}

int AddEmployee(const QString& name, const QString& code)
{
    REmployee e;
    e.Name = name;
    REmpjoin j;
    j.Code = code;
    j.DutyDeptId = QStringLiteral("01");
    j.DutyName = QStringLiteral("职员");
    j.JoinDate = QDate(2016, 5, 1);
    return SaveNewPerson(e, j);
}

REmpjout NewDimission(int empId, const QString& reason, const QDate& date = QDate(2024, 3, 5))
{
    REmpjout d;
    d.EmpId = empId;
    d.OutDeptId = QStringLiteral("01");
    d.OutDuty = QStringLiteral("职员");
    d.OutDutyDate = QDate(2016, 5, 1);
    d.Disdate = date;
    d.Distype = reason;
    d.Dismarks = QStringLiteral("it's 50%");
    return d;
}

// Dismisses through a fresh store, as the window without a list does.
int Dismiss(int empId, const QString& reason)
{
    REmpjout d = NewDimission(empId, reason);
    return TEmpjoutSet::SaveRecord(d) ? d.Id : -1;
}

// A new reinstatement of the dimission, as the windows load it.
REmpback NewReinstatement(int empId, int joutId)
{
    REmpback r;
    r.JoutId = joutId;
    r.EmpId = empId;
    r.Backdate = QDate(2025, 1, 2);
    r.BackDeptId = QStringLiteral("02");
    r.BackDuty = QStringLiteral("主管");
    return r;
}

// The change log's actions on one table for the person, oldest first.
QStringList LoggedActions(int empId, const QString& table)
{
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select Operation from changelog where EmpId=:EmpId and TableName=:TableName order by Id"),
        {DBParam("EmpId", empId), DBParam("TableName", table)});
    QStringList actions;
    while (q.next())
        actions << q.value(0).toString();
    return actions;
}

bool Reinstate(int empId, int joutId)
{
    REmpback r = NewReinstatement(empId, joutId);
    return TEmpbackSet::SaveRecord(r);
}

} // namespace

class TestDimission : public TEngineTestCase
{
    Q_OBJECT

private slots:
    // Two windows dismiss one employee: one row and one JoutId; the second save writes nothing.
    void oneEmployeeIsDismissedOnce()
    {
        const int id = AddEmployee(QStringLiteral("张伟"), QStringLiteral("001"));
        TEmpjoutSet first;
        TEmpjoutSet second;
        first.Open();
        second.Open();
        REmpjout a = NewDimission(id, QStringLiteral("辞职"));
        REmpjout b = NewDimission(id, QStringLiteral("辞退"));
        QVERIFY(first.Save(a));
        QVERIFY(a.Id > 0);
        QCOMPARE(first.RecordCount(), 1);
        QVERIFY(!second.Save(b));
        QCOMPARE(b.Id, 0);
        QCOMPARE(second.RecordCount(), 0);
        QCOMPARE(StoredRowCount(QStringLiteral("empjout")), 1);
        QCOMPARE(JoutId(id).toInt(), a.Id);
    }

    // Deleting a dimission puts the employee back on the job with his employment untouched;
    // once reinstated, the dimission cannot be deleted and the message names the date.
    void deletingADimission()
    {
        const int back = AddEmployee(QStringLiteral("王芳"), QStringLiteral("002"));
        const int undone = AddEmployee(QStringLiteral("李娜"), QStringLiteral("003"));
        const QString employment = Employment(undone);
        const int kept = Dismiss(back, QStringLiteral("辞职"));
        const int removed = Dismiss(undone, QStringLiteral("退休"));
        QVERIFY(Reinstate(back, kept));
        QVERIFY(JoutId(back).isNull());

        TEmpjoutSet list;
        QCOMPARE(list.Open(), 2);
        TRecordingMessageHandler messages;
        REmpjout reinstated;
        QVERIFY(TEmpjoutSet::Navigate(kept, 0, reinstated));
        QVERIFY(!TEmpjoutSet::CanDeleteDimission(reinstated));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("王芳已于2025年1月2日复职,不能删除."));
        QVERIFY(!list.Delete(kept)); // refused by the store as well
        QCOMPARE(StoredRowCount(QStringLiteral("empjout")), 2);

        REmpjout leaving;
        QVERIFY(TEmpjoutSet::Navigate(removed, 0, leaving));
        QVERIFY(TEmpjoutSet::CanDeleteDimission(leaving));
        QVERIFY(list.Delete(removed));
        QCOMPARE(list.RecordCount(), 1);
        QVERIFY(JoutId(undone).isNull());
        QCOMPARE(Employment(undone), employment);
        TEmponSet onJob;
        QVERIFY(onJob.OpenById(undone));
        QVERIFY(!TEmpjoutSet::DeleteById(removed)); // gone already
    }

    // A reinstatement whose date is missing still gives its message.
    void missingDatesInMessages()
    {
        const int id = AddEmployee(QStringLiteral("赵敏"), QStringLiteral("004"));
        const int jout = Dismiss(id, QStringLiteral("辞职"));
        REmpback r = NewReinstatement(id, jout);
        r.Backdate = QVariant();
        QVERIFY(TEmpbackSet::SaveRecord(r));
        TRecordingMessageHandler messages;
        REmpjout d;
        d.Id = jout;
        d.EmpName = QStringLiteral("赵敏");
        QVERIFY(!TEmpjoutSet::CanDeleteDimission(d));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("赵敏已复职,不能删除."));
    }

    // Dismissed, reinstated and dismissed again: shown once, with the latest dimission; the
    // old reinstatement cannot be removed while he is gone again.
    void departedRegisterShowsTheCurrentDimission()
    {
        const int id = AddEmployee(QStringLiteral("O'Neil 50%"), QStringLiteral("005"));
        AddEmployee(QStringLiteral("在职者"), QStringLiteral("006"));
        const int first = Dismiss(id, QStringLiteral("辞职"));
        QVERIFY(Reinstate(id, first));
        const int second = Dismiss(id, QStringLiteral("合同期满"));
        QCOMPARE(JoutId(id).toInt(), second);

        TEmpoffSet register_;
        QCOMPARE(register_.OpenWhere(), 1);
        QCOMPARE(register_.FieldByName(QStringLiteral("Distype"))->AsString(), QStringLiteral("合同期满"));
        QVERIFY(register_.OpenById(id));
        TEmpoffWhere dimission;
        TEmponWhere person;
        dimission.SetValue(QStringLiteral("Dismarks"), QStringLiteral("'s 50%"));
        person.SetValue(QStringLiteral("Name"), QStringLiteral("O'Neil 50%"));
        QCOMPARE(register_.OpenWhere(&dimission, &person), 1);
        dimission.SetValue(QStringLiteral("DisType"), QStringLiteral("辞职"));
        QCOMPARE(register_.OpenWhere(&dimission, &person), 0);

        TEmpbackSet reinstatements;
        TEmpbackWhere criteria;
        criteria.SetValue(QStringLiteral("BackDate1"), QDate(2025, 1, 1));
        QCOMPARE(reinstatements.Open(&criteria), 1);
        REmpback old;
        reinstatements.ReadRecord(old);
        QCOMPARE(old.EmpName, QStringLiteral("O'Neil 50%"));
        QCOMPARE(old.Distype, QStringLiteral("辞职"));
        TRecordingMessageHandler messages;
        QVERIFY(!TEmpbackSet::CanDeleteReinstatement(old));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("O'Neil 50%已于2024年3月5日离职,不能删除."));
        QVERIFY(!reinstatements.Delete(old.JoutId));
        QCOMPARE(JoutId(id).toInt(), second);
        QCOMPARE(StoredRowCount(QStringLiteral("empback")), 1);
    }

    // Reinstatement windows that show a stale state change nothing.
    void staleReinstatementsChangeNothing()
    {
        const int id = AddEmployee(QStringLiteral("陈静"), QStringLiteral("007"));
        // Loaded as new for a dimission that is undone and replaced before the save.
        const int undone = Dismiss(id, QStringLiteral("辞职"));
        REmpback stale = NewReinstatement(id, undone);
        REmpjout d;
        d.Id = undone;
        QVERIFY(TEmpjoutSet::UndoDimission(d));
        const int other = AddEmployee(QStringLiteral("周杰"), QStringLiteral("010"));
        // The key of a removed row is never handed out again, on any engine.
        const int otherDimission = Dismiss(other, QStringLiteral("辞职"));
        QVERIFY(otherDimission != undone);
        const int current = Dismiss(id, QStringLiteral("辞退"));
        QVERIFY(!TEmpbackSet::SaveRecord(stale));
        QCOMPARE(JoutId(id).toInt(), current);
        QCOMPARE(JoutId(other).toInt(), otherDimission);
        QCOMPARE(StoredRowCount(QStringLiteral("empback")), 0);

        // A second reinstatement of one dimission: a record loaded as new inserts, and is refused.
        TEmpbackSet list;
        list.Open();
        REmpback first = NewReinstatement(id, current);
        REmpback second = NewReinstatement(id, current);
        second.Backman = QStringLiteral("另一个窗口");
        QVERIFY(list.Save(first));
        QVERIFY(first.Stored);
        QVERIFY(!list.Save(second));
        QVERIFY(!TEmpbackSet::SaveRecord(second));
        QCOMPARE(StoredRowCount(QStringLiteral("empback")), 1);
        QVERIFY(StoredValue(QStringLiteral("select Backman from empback")).toString().isEmpty());
        QVERIFY(JoutId(id).isNull());

        // Editing the stored one updates its row only; the employee stays on the job.
        first.Backman = QStringLiteral("总经理");
        QVERIFY(TEmpbackSet::SaveRecord(first));
        QCOMPARE(StoredValue(QStringLiteral("select Backman from empback")).toString(), QStringLiteral("总经理"));
        QVERIFY(JoutId(id).isNull());

        // Removing it makes him departed under the same dimission; a second removal changes nothing.
        QVERIFY(TEmpbackSet::CanDeleteReinstatement(first));
        QVERIFY(TEmpbackSet::UndoReinstatement(first));
        QCOMPARE(JoutId(id).toInt(), current);
        QVERIFY(!TEmpbackSet::UndoReinstatement(first));
        QCOMPARE(JoutId(id).toInt(), current);
        QCOMPARE(list.Open(), 0);

        // Each write that happened has its log entry with the person; the refused ones none.
        const QStringList insertUpdateDelete{QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除")};
        QCOMPARE(LoggedActions(id, QStringLiteral("empback")), insertUpdateDelete);
        QCOMPARE(LoggedActions(id, QStringLiteral("empjout")),
                 QStringList({QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("新增")}));
    }

    // 撤消 in a register whose row is stale: refused with the message, nothing changed.
    void cancellingADimission()
    {
        const int id = AddEmployee(QStringLiteral("刘洋"), QStringLiteral("008"));
        const QString employment = Employment(id);
        const int jout = Dismiss(id, QStringLiteral("辞职"));
        TEmpoffSet register_;
        QCOMPARE(register_.OpenWhere(), 1);
        REmployee e;
        REmpjoin j;
        REmpimgs i;
        REmpjout d;
        register_.ReadRecords(e, j, i, d);
        QCOMPARE(d.Id, jout);
        QVERIFY(Reinstate(id, jout)); // elsewhere, meanwhile

        TRecordingMessageHandler messages;
        messages.QueueAnswer(true);
        QVERIFY(!register_.CancelDimission(e));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("操作失败, 没有返回成功标志, 记录已删除或已复职."));
        QCOMPARE(StoredRowCount(QStringLiteral("empjout")), 1);
        QVERIFY(JoutId(id).isNull());

        // Gone again: 撤消 now works on the current dimission and leaves the employment as it was.
        REmpback r;
        QVERIFY(TEmpbackSet::Navigate(jout, 0, r));
        const int again = Dismiss(id, QStringLiteral("辞退"));
        QVERIFY(again > 0);
        QCOMPARE(register_.OpenWhere(), 1);
        register_.ReadRecords(e, j, i, d);
        messages.QueueAnswer(true);
        QVERIFY(register_.CancelDimission(e));
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from changelog where TableName='empjout' and "
                                            "Operation='删除' and RecordKey=:Key"),
                             {DBParam("Key", QString::number(again))})
                     .toInt(),
                 1);
        QCOMPARE(register_.RecordCount(), 0);
        QVERIFY(JoutId(id).isNull());
        QCOMPARE(StoredRowCount(QStringLiteral("empjout")), 1);
        QCOMPARE(Employment(id), employment);

        // The person no longer points at the dimission the register shows: its delete is
        // rolled back with the refused update, not kept.
        const int third = Dismiss(id, QStringLiteral("辞职"));
        QVERIFY(third > 0);
        QCOMPARE(register_.OpenWhere(), 1);
        register_.ReadRecords(e, j, i, d);
        AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=null where Id=:Id"), {DBParam("Id", id)});
        messages.QueueAnswer(true);
        QVERIFY(!register_.CancelDimission(e));
        QCOMPARE(StoredRowCount(QStringLiteral("empjout")), 2);
    }

    // Saving a departed profile rewrites its dimission from the profile's employment.
    void departedProfileSave()
    {
        const int id = AddEmployee(QStringLiteral("孙丽"), QStringLiteral("009"));
        const int jout = Dismiss(id, QStringLiteral("辞职"));
        TEmpoffSet register_;
        QVERIFY(register_.OpenById(id));
        REmployee e;
        REmpjoin j;
        REmpimgs i;
        REmpjout d;
        register_.ReadRecords(e, j, i, d);
        j.DutyDeptId = QStringLiteral("03");
        j.DutyName = QStringLiteral("经理");
        d.Distype = QStringLiteral("退休");
        QVERIFY(register_.SaveRecord(e, j, d, i));
        QSqlQuery q = AppDatabase().OpenQuery(
            QStringLiteral("select OutDeptId, OutDuty, Distype, OutDutyDate from empjout where Id=:Id"),
            {DBParam("Id", jout)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("03"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("经理"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("退休"));
        QCOMPARE(q.value(3).toDate(), QDate(2016, 5, 1));
        QCOMPARE(register_.FieldByName(QStringLiteral("Distype"))->AsString(), QStringLiteral("退休"));
        QVERIFY(JoutId(id).toInt() == jout);
        QCOMPARE(LoggedActions(id, QStringLiteral("empjout")),
                 QStringList({QStringLiteral("新增"), QStringLiteral("修改")}));
        QVERIFY(StoredValue(QStringLiteral("select Changes from changelog where TableName='empjout' and "
                                           "Operation='修改'"))
                    .toString()
                    .contains(QStringLiteral("退休")));
    }

    // The sample organisation's history obeys the same rules as the windows.
    void sampleHistoryIsConsistent()
    {
        TSampleData::Options options;
        options.employees = 300;
        options.photoEvery = 0;
        options.history = true;
        TSampleData::Generate(AppDatabase(), options);
        for (const char* table : {"postmove", "vacation", "empjout", "empback"})
            QVERIFY2(StoredRowCount(QLatin1String(table)) > 0, table);
        // The departed point at a dimission of their own without a reinstatement.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from employee e where JoutId is not null and not exists "
                                            "(select 1 from empjout d where d.Id=e.JoutId and d.EmpId=e.Id)"))
                     .toInt(),
                 0);
        QCOMPARE(
            StoredValue(QStringLiteral("select count(*) from employee e, empback b where b.JoutId=e.JoutId")).toInt(),
            0);
        TEmpoffSet departed;
        QCOMPARE(departed.OpenWhere(),
                 StoredValue(QStringLiteral("select count(*) from employee where JoutId is not null")).toInt());
        // The current post is the latest move's.
        QSqlQuery moves = AppDatabase().OpenQuery(
            QStringLiteral("select p.EmpId, p.DeptId2, j.DutyDeptId from postmove p, empjoin j where p.EmpId=j.EmpId "
                           "order by p.EmpId, p.MoveDate, p.Id"));
        QHash<int, QPair<QString, QString>> latest;
        while (moves.next())
            latest.insert(moves.value(0).toInt(), {moves.value(1).toString(), moves.value(2).toString()});
        QVERIFY(!latest.isEmpty());
        for (const auto& [moved, current] : latest.asKeyValueRange())
            QVERIFY2(current.first == current.second, qPrintable(QString::number(moved)));
    }
};

QTEST_MAIN(TestDimission)
#include "tst_dimission.moc"

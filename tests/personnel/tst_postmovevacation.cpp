#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "personnel/TEmponSet.h"
#include "personnel/TPostmoveSet.h"
#include "personnel/TPostmoveWhere.h"
#include "personnel/TVacationSet.h"
#include "personnel/TVacationWhere.h"
#include "security/TOperator.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// An employee on the job through the profile store; returns the id.
int AddEmployee(const QString& name, const QString& code, const QString& dept, const QString& duty)
{
    REmployee e;
    e.Name = name;
    REmpjoin j;
    j.Code = code;
    j.DutyDeptId = dept;
    j.DutyName = duty;
    j.JoinDate = QDate(2015, 3, 1);
    return SaveNewPerson(e, j);
}

RPostmove Move(int empId, const QDate& date, const QString& dept, const QString& duty)
{
    RPostmove m;
    m.EmpId = empId;
    m.MoveDate = date;
    m.DeptId2 = dept;
    m.DeptName2 = dept;
    m.Duty2 = duty;
    m.MoveReason = QStringLiteral("工作需要");
    return m;
}

QString CurrentPost(int empId)
{
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select DutyDeptId, DutyName, Dutydate from empjoin where EmpId=:EmpId"),
                                {DBParam("EmpId", empId)});
    if (!q.next())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate));
}

} // namespace

class TestPostmoveVacation : public TEngineTestCase
{
    Q_OBJECT

private slots:
    // The current post follows the latest move (by date, then key), whichever move is saved;
    // a profile save keeps the post date.
    void currentPostFollowsTheLatestMove()
    {
        const int id =
            AddEmployee(QStringLiteral("张伟"), QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("职员"));
        QCOMPARE(CurrentPost(id), QStringLiteral("01/职员/2015-03-01"));

        TPostmoveSet set;
        set.Open();
        RPostmove older = Move(id, QDate(2020, 1, 1), QStringLiteral("02"), QStringLiteral("主管"));
        QVERIFY(set.Save(older));
        QVERIFY(older.Id > 0);
        QCOMPARE(CurrentPost(id), QStringLiteral("02/主管/2020-01-01"));
        // The log answers who moved the person from which department to which.
        const QString employment = StoredText(
            QStringLiteral("select Changes from changelog where TableName='empjoin' and EmpId=:E"), {DBParam("E", id)});
        QVERIFY2(employment.contains(QStringLiteral("[\"DutyDeptId\",\"01\",\"02\"]")), qPrintable(employment));
        RPostmove newer = Move(id, QDate(2022, 5, 1), QStringLiteral("03"), QStringLiteral("经理"));
        QVERIFY(set.Save(newer));
        QCOMPARE(CurrentPost(id), QStringLiteral("03/经理/2022-05-01"));

        // Editing the older move changes that move only.
        older.Duty2 = QStringLiteral("组长");
        QVERIFY(set.Save(older));
        QCOMPARE(StoredValue(QStringLiteral("select Duty2 from postmove where Id=:Id"), {DBParam("Id", older.Id)})
                     .toString(),
                 QStringLiteral("组长"));
        QCOMPARE(CurrentPost(id), QStringLiteral("03/经理/2022-05-01"));
        // A move recorded late, dated before the latest, is history too.
        RPostmove late = Move(id, QDate(2019, 6, 1), QStringLiteral("04"), QStringLiteral("文员"));
        QVERIFY(TPostmoveSet::SaveRecord(late));
        QCOMPARE(CurrentPost(id), QStringLiteral("03/经理/2022-05-01"));
        // Two moves on one day: the later key wins.
        RPostmove sameDay = Move(id, QDate(2022, 5, 1), QStringLiteral("05"), QStringLiteral("总监"));
        QVERIFY(TPostmoveSet::SaveRecord(sameDay));
        QCOMPARE(CurrentPost(id), QStringLiteral("05/总监/2022-05-01"));

        // A profile save keeps the post date of the move.
        TEmponSet profiles;
        QVERIFY(profiles.OpenById(id));
        REmployee e;
        REmpjoin j;
        REmpimgs images;
        profiles.ReadRecords(e, j, images);
        e.Tel = QStringLiteral("123");
        QVERIFY(profiles.SaveRecord(e, j, images));
        QCOMPARE(CurrentPost(id), QStringLiteral("05/总监/2022-05-01"));
        // Deleting a move leaves the current post alone.
        QVERIFY(TPostmoveSet::DeleteById(sameDay.Id));
        QCOMPARE(CurrentPost(id), QStringLiteral("05/总监/2022-05-01"));
    }

    // A move raises the person's version: a profile read from a list before the move cannot
    // write the old post back; the list's row read again by key holds the move and saves.
    void moveOutdatesAProfileReadBefore()
    {
        const int id =
            AddEmployee(QStringLiteral("张伟"), QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("职员"));
        TEmponSet list;
        QVERIFY(list.OpenById(id));
        RPostmove move = Move(id, QDate(2024, 1, 1), QStringLiteral("02"), QStringLiteral("主管"));
        QVERIFY(TPostmoveSet::SaveRecord(move));
        REmployee e;
        REmpjoin j;
        REmpimgs images;
        list.ReadRecords(e, j, images);
        e.Tel = QStringLiteral("123");
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, list.SaveRecord(e, j, images));
        QCOMPARE(CurrentPost(id), QStringLiteral("02/主管/2024-01-01"));

        QVERIFY(list.RefreshCurrentRow());
        list.ReadRecords(e, j, images);
        QCOMPARE(j.DutyDeptId, QStringLiteral("02"));
        e.Tel = QStringLiteral("123");
        QVERIFY(list.SaveRecord(e, j, images));
        QCOMPARE(CurrentPost(id), QStringLiteral("02/主管/2024-01-01"));

        // Deleted meanwhile: the row leaves the list.
        AppDatabase().ExecSql(QStringLiteral("delete from empjoin where EmpId=:Id"), {DBParam("Id", id)});
        QVERIFY(!list.RefreshCurrentRow());
        QCOMPARE(list.RecordCount(), 0);
    }

    // Correcting an older move's note leaves the current post set since in the profile alone;
    // changing the latest move's destination rewrites it.
    void correctingAnOlderMoveKeepsTheCurrentPost()
    {
        const int id =
            AddEmployee(QStringLiteral("李娜"), QStringLiteral("002"), QStringLiteral("01"), QStringLiteral("职员"));
        RPostmove first = Move(id, QDate(2020, 1, 1), QStringLiteral("02"), QStringLiteral("主管"));
        RPostmove second = Move(id, QDate(2022, 1, 1), QStringLiteral("01"), QStringLiteral("职员"));
        QVERIFY(TPostmoveSet::SaveRecord(first));
        QVERIFY(TPostmoveSet::SaveRecord(second));
        AppDatabase().ExecSql(QStringLiteral("update empjoin set DutyDeptId='03', DutyName='经理' where EmpId=:Id"),
                              {DBParam("Id", id)});
        first.MoveNote = QStringLiteral("补记");
        QVERIFY(TPostmoveSet::SaveRecord(first));
        QCOMPARE(CurrentPost(id), QStringLiteral("03/经理/2022-01-01"));
        second.Duty2 = QStringLiteral("组长");
        QVERIFY(TPostmoveSet::SaveRecord(second));
        QCOMPARE(CurrentPost(id), QStringLiteral("01/组长/2022-01-01"));
    }

    // The move and the current post are one transaction: without an employment row nothing is written.
    void moveWithoutEmploymentWritesNothing()
    {
        AppDatabase().ExecSql(QStringLiteral("insert into employee(Id, Name, RowVer) values (7, '应聘者', 0)"));
        TRecordingMessageHandler messages;
        TPostmoveSet set;
        set.Open();
        RPostmove move = Move(7, QDate(2021, 1, 1), QStringLiteral("02"), QStringLiteral("主管"));
        QVERIFY(!set.Save(move));
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("更新empjoin失败, 没有返回成功的标志."));
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from postmove")).toInt(), 0);
        QCOMPARE(set.RecordCount(), 0);
        QCOMPARE(move.Id, 0);
    }

    void closingDateIsStored()
    {
        const int id =
            AddEmployee(QStringLiteral("王芳"), QStringLiteral("002"), QStringLiteral("01"), QStringLiteral("职员"));
        RVacation v;
        v.EmpId = id;
        v.Typ = QStringLiteral("年假");
        v.Appdate = QDate(2024, 4, 1);
        v.Bgndate = QDate(2024, 4, 10);
        v.Endate = QDate(2024, 4, 5); // before the first day: refused, nothing written
        v.Termdate = QDate(2024, 4, 6);
        QVERIFY_THROWS_EXCEPTION(TQmError, TVacationSet::SaveRecord(v));
        QCOMPARE(v.Id, 0);
        QVERIFY(!AppDatabase().OpenQuery(QStringLiteral("select 1 from vacation")).next());
        v.Endate = QDate(2024, 4, 15);
        QVERIFY(TVacationSet::SaveRecord(v));
        RVacation read;
        QVERIFY(TVacationSet::Navigate(v.Id, 0, read));
        QCOMPARE(read.Termdate.toDate(), QDate(2024, 4, 6));
        QCOMPARE(read.EmpName, QStringLiteral("王芳"));
        read.Termdate = QDate(2024, 4, 7);
        QVERIFY(TVacationSet::SaveRecord(read));
        TVacationSet set;
        QCOMPARE(set.Open(), 1);
        RVacation again;
        set.ReadRecord(again);
        QCOMPARE(again.Termdate.toDate(), QDate(2024, 4, 7));
        QCOMPARE(again.Endate.toDate(), QDate(2024, 4, 15));
    }

    // A vacation's length in days and in working days; another vacation of the same person
    // whose days meet it is found, whatever its end.
    void lengthAndOverlaps()
    {
        QCOMPARE(TVacationSet::CalendarDays(QDate(2026, 12, 10), QDate(2026, 12, 21)), 12);
        QCOMPARE(TVacationSet::WorkingDays(QDate(2026, 12, 10), QDate(2026, 12, 21)), 8); // Thu..Mon
        QCOMPARE(TVacationSet::WorkingDays(QDate(2026, 12, 12), QDate(2026, 12, 13)), 0); // a weekend
        QCOMPARE(TVacationSet::WorkingDays(QDate(2026, 12, 1), QDate(2026, 12, 31)), 23);
        QCOMPARE(TVacationSet::CalendarDays(QDate(2026, 12, 2), QDate(2026, 12, 1)), 0);

        const int id =
            AddEmployee(QStringLiteral("李娜"), QStringLiteral("003"), QStringLiteral("01"), QStringLiteral("职员"));
        const int other =
            AddEmployee(QStringLiteral("赵敏"), QStringLiteral("004"), QStringLiteral("01"), QStringLiteral("职员"));
        auto save = [](int emp, QDate from, QVariant to, const char* kind) {
            RVacation v;
            v.EmpId = emp;
            v.Typ = QString::fromUtf8(kind);
            v.Bgndate = from;
            v.Endate = to;
            QVERIFY(TVacationSet::SaveRecord(v));
        };
        save(id, QDate(2026, 3, 1), QDate(2026, 3, 5), "年假");
        save(id, QDate(2026, 6, 1), QVariant(), "病假"); // no end yet
        save(other, QDate(2026, 3, 3), QDate(2026, 3, 4), "年假");
        RVacation asked;
        asked.EmpId = id;
        asked.Bgndate = QDate(2026, 3, 5);
        asked.Endate = QDate(2026, 3, 8);
        QCOMPARE(TVacationSet::Overlapping(asked), QStringList{QStringLiteral("2026-03-01 至 2026-03-05 年假")});
        asked.Bgndate = QDate(2026, 3, 6);
        QVERIFY(TVacationSet::Overlapping(asked).isEmpty());
        asked.Bgndate = QDate(2026, 7, 1);
        asked.Endate = QDate(2026, 7, 2);
        QCOMPARE(TVacationSet::Overlapping(asked), QStringList{QStringLiteral("2026-06-01 至 (未定) 病假")});
    }

    // Typed criteria are data, never SQL; an employee is selected by key, not by a part of the file number.
    void criteriaStayLiteral()
    {
        const int one = AddEmployee(QStringLiteral("O'Neil 50%_x"), QStringLiteral("1"), QStringLiteral("01"),
                                    QStringLiteral("职员"));
        const int ten = AddEmployee(QStringLiteral("O'Neil 500x"), QStringLiteral("10"), QStringLiteral("01"),
                                    QStringLiteral("职员"));
        const int other =
            AddEmployee(QStringLiteral("李娜"), QStringLiteral("21"), QStringLiteral("01"), QStringLiteral("职员"));
        for (int id : {one, ten, other}) {
            RPostmove m = Move(id, QDate(2023, 1, 1), QStringLiteral("02"), QStringLiteral("主管"));
            m.MoveNote = QStringLiteral("it's 100%");
            QVERIFY(TPostmoveSet::SaveRecord(m));
            RVacation v;
            v.EmpId = id;
            v.Typ = QStringLiteral("事假");
            v.Remarks = id == one ? QStringLiteral("O'Brien 5%") : QStringLiteral("O'Brien 55");
            QVERIFY(TVacationSet::SaveRecord(v));
        }
        TPostmoveSet moves;
        TPostmoveWhere where;
        where.SetValue(QStringLiteral("EmpName"), QStringLiteral("O'Neil 50%_"));
        QCOMPARE(moves.Open(&where), 1);
        where.Reset();
        where.SetValue(QStringLiteral("MoveNote"), QStringLiteral("'s 100%"));
        QCOMPARE(moves.Open(&where), 3);
        where.Reset();
        where.SetValue(QStringLiteral("EmpCode"), QStringLiteral("1"));
        QCOMPARE(moves.Open(&where), 3); // the file-number criterion matches by containment
        where.Reset();
        where.SetValue(QStringLiteral("EmpId"), one);
        QCOMPARE(moves.Open(&where), 1);

        TVacationSet vacations;
        TVacationWhere criteria;
        criteria.SetValue(QStringLiteral("Remarks"), QStringLiteral("n 5%"));
        QCOMPARE(vacations.Open(&criteria), 1);
        criteria.Reset();
        criteria.SetValue(QStringLiteral("EmpId"), ten);
        QCOMPARE(vacations.Open(&criteria), 1);
        QCOMPARE(vacations.FieldByName(QStringLiteral("EmpCode"))->AsString(), QStringLiteral("10"));
    }
};

QTEST_MAIN(TestPostmoveVacation)
#include "tst_postmovevacation.moc"

/*
 * Tests the recruitment module against a live test database: job criteria, applicants stored as a
 * person plus an application, joinings that turn an applicant into an employee, and the default
 * report templates. The anonymous-namespace helpers save jobs and applicants through the sets and
 * build a joining from an applicant. They stop the run with qFatal if a save fails, so each test
 * can rely on their results. Every slot starts from the base test-case setup and then checks
 * outcomes two ways: through the sets, and by counting rows directly with StoredNumber and
 * StoredText. Slots that read the global "engine" column open a second connection or run only on
 * SQLite.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "hr/TEmpjoinSet.h"
#include "hr/TEmpjoinWhere.h"
#include "hr/TRecruitSampleData.h"
#include "hr/TZpapplySet.h"
#include "hr/TZpapplyWhere.h"
#include "hr/TZpjobSet.h"
#include "hr/TZpjobWhere.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "reports/TReportGroups.h"
#include "reports/TReportTemplate.h"
#include "security/TOperator.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TemplateContents.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Replaces the current operator with a fresh one logged in as "clerk" that holds only the given
// rights string, so no field of the previous operator carries over. Tests pass comma-delimited
// lists such as ",9,", or "," for no rights at all.
void SetRights(const QString& rights)
{
    CurrentOperator() = TOperator();
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights = rights;
}

// Every job shares the same requirement, invite way and confirm day of 2024-03-01. Callers vary
// only the name and the amount, and they use the returned job's Id and JobName when building
// applications.
RZpjob SaveJob(const QString& name, int amount = 1)
{
    TZpjobSet jobs;
    RZpjob job;
    job.JobName = name;
    job.Requirement = QStringLiteral("本科");
    job.InviteWay = QStringLiteral("网络招聘");
    job.Amount = amount;
    job.Confirmday = QDate(2024, 3, 1);
    if (!jobs.Save(job))
        qFatal("job not saved");
    return job;
}

// A new applicant (person and application) for the job, saved through the list's store.
RZpapply SaveApplicant(TZpapplySet& store, const RZpjob& job, const QString& name, int personId = 0)
{
    REmployee person;
    // A positive personId loads an existing person, so the new application belongs to them.
    // Otherwise a new person carrying only the given name is built.
    if (personId > 0)
        TEmployeeSet::FetchPerson(personId, person);
    else
        person.Name = name;
    // A loaded person keeps their stored photo. A new person gets a short byte array, so each new
    // applicant stores one photo row.
    person.Photo = personId > 0 ? person.Photo : QByteArray("jpeg bytes");
    RZpapply apply;
    apply.JobId = job.Id;
    apply.JobName = job.JobName;
    apply.Faceman = QStringLiteral("王面试");
    apply.Faceday = QDate(2024, 4, 1);
    REmpimgs images;
    // Only a new person gets an ID-card image. The second application in TwoApplications adds
    // none, which is why deletingApplications still counts exactly one empimages row after the
    // first delete.
    if (personId == 0) {
        REmpimg image;
        image.Subject = QStringLiteral("身份证");
        image.Ext = QStringLiteral(".jpg");
        image.Data = QByteArray("image bytes");
        images << image;
    }
    if (!store.SaveApplicant(person, apply, images))
        qFatal("applicant not saved");
    return apply;
}

// 张三 applying as 文员 and then as 司机 through the list's store: one person with two
// applications, in that order.
std::pair<RZpapply, RZpapply> TwoApplications(TZpapplySet& store)
{
    const RZpjob clerk = SaveJob(QStringLiteral("文员"));
    const RZpjob driver = SaveJob(QStringLiteral("司机"));
    store.Open();
    const RZpapply first = SaveApplicant(store, clerk, QStringLiteral("张三"));
    // The second application passes first.EmpId, so both applications point at the same employee
    // row.
    return {first, SaveApplicant(store, driver, QString(), first.EmpId)};
}

// A 文员 applicant of that name saved through the list's store, and a new joining of them as
// 文员 in department 01.
REmpjoin ClerkJoining(TZpapplySet& applicants, const QString& name, RZpapply* saved = nullptr)
{
    const RZpjob clerk = SaveJob(QStringLiteral("文员"));
    applicants.Open();
    const RZpapply apply = SaveApplicant(applicants, clerk, name);
    if (saved)
        *saved = apply;
    // Sets the department and post that the joining tests rely on. Callers may still change
    // EmployType or Code before saving.
    REmpjoin joining = TEmpjoinSet::NewFromApplicant(apply);
    joining.JoinDeptId = QStringLiteral("01");
    joining.JoinDuty = QStringLiteral("文员");
    return joining;
}

} // namespace

class TestRecruitment : public TEngineTestCase
{
    Q_OBJECT
private slots:
    // After the base setup, the rights cache age is set to 0 before every slot. Several slots
    // change the operator's rights partway through and expect the new rights to decide the next
    // save.
    void init()
    {
        TEngineTestCase::init();
        TOperator::SetRightsCacheAge(0);
    }

    // The job criteria; deleting a job says how many applicants lose their application.
    void jobs()
    {
        const RZpjob clerk = SaveJob(QStringLiteral("文员"), 2);
        const RZpjob driver = SaveJob(QStringLiteral("司机 50%"), 5);
        // Both jobs use the same invite way, and InviteWays returns it once, so the list holds
        // distinct values.
        QCOMPARE(TZpjobSet::InviteWays(), QStringList{QStringLiteral("网络招聘")});
        auto found = [](const char* field, const QVariant& value) {
            TZpjobWhere where;
            where.SetValue(QLatin1String(field), value);
            TZpjobSet jobs;
            return jobs.Open(&where);
        };
        QCOMPARE(found("JobName", QStringLiteral("50%")), 1);
        QCOMPARE(found("JobName", QStringLiteral("'")), 0);
        // The amounts are 2 and 5. Amount1=3 matches only 5, so it acts as a lower bound;
        // Amount2=2 matches only 2, so it acts as an upper bound. Confirmday1 of 2024-03-02 finds
        // neither job confirmed on 2024-03-01.
        QCOMPARE(found("Amount1", 3), 1);
        QCOMPARE(found("Amount2", 2), 1);
        QCOMPARE(found("Confirmday1", QDate(2024, 3, 2)), 0);

        TZpapplySet store;
        store.Open();
        SaveApplicant(store, clerk, QStringLiteral("甲"));
        SaveApplicant(store, clerk, QStringLiteral("乙"));
        SaveApplicant(store, driver, QStringLiteral("丙"));
        // ApplicantCount counts applications per job: two were saved for the clerk job and one for
        // the driver job.
        QCOMPARE(TZpjobSet::ApplicantCount(clerk.Id), 2);
        QCOMPARE(TZpjobSet::ApplicantCount(driver.Id), 1);
    }

    // One person with two applications: deleting one keeps the person; deleting the last
    // removes the person with photo and images, all in one go.
    void deletingApplications()
    {
        TZpapplySet store;
        const auto [first, second] = TwoApplications(store);
        QCOMPARE(second.EmpId, first.EmpId);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 1);
        // The store already holds both rows straight after the saves, before it is reopened, and
        // reopening returns the same two.
        QCOMPARE(store.RecordCount(), 2);
        QCOMPARE(store.Open(), 2);

        // Deleting one of the two applications leaves the shared person with their photo and image
        // untouched.
        QVERIFY(store.Delete(first.Id));
        QCOMPARE(store.RecordCount(), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from photo")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empimages")), 1);

        QVERIFY(store.Delete(second.Id));
        QCOMPARE(store.RecordCount(), 0);
        // Deleting the last application empties all four tables, which shows the person, photo and
        // images go with it.
        for (const char* table : {"Zpapply", "employee", "photo", "empimages"})
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0);
        // Both applications and then the person are logged as deleted, with the person.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from changelog where Operation='删除' and "
                                             "lower(TableName)='zpapply' and EmpId=:E"),
                              {DBParam("E", first.EmpId)}),
                 2);
        QCOMPARE(StoredText(QStringLiteral("select EmpName from changelog where Operation='删除' and "
                                           "TableName='employee' and EmpId=:E"),
                            {DBParam("E", first.EmpId)}),
                 QStringLiteral("张三"));
    }

    // Saving an applicant again updates person and application; a copy read before another save is refused
    // as a conflict and changes nothing.
    void updatingAnApplicant()
    {
        const RZpjob clerk = SaveJob(QStringLiteral("文员"));
        TZpapplySet store;
        store.Open();
        SaveApplicant(store, clerk, QStringLiteral("张三"));
        REmployee person;
        RZpapply apply;
        REmpimgs images;
        // Reads the store's current record into the three out-parameters. The single image is the
        // ID card saved for a new applicant.
        store.ReadApplicant(person, apply, images);
        QCOMPARE(images.size(), 1);
        // These copies are taken before the update, so they carry the old state that the conflict
        // check should reject.
        const REmployee stalePerson = person;
        const RZpapply staleApply = apply;
        person.Name = QStringLiteral("张叁");
        apply.Faceman = QStringLiteral("李面试");
        QVERIFY(store.SaveApplicant(person, apply, images));
        // The store's current row shows the new name without being reopened.
        QCOMPARE(store.FieldByName(QStringLiteral("EmpName"))->AsString(), QStringLiteral("张叁"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply where Faceman='李面试'")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Name='张叁'")), 1);

        TZpapplySet other;
        // A second set is opened on the same application. Saving the copies read before the update
        // must throw TRecordConflict, and the counts that follow show the first update survives.
        QVERIFY(other.OpenById(apply.Id));
        REmployee p = stalePerson;
        RZpapply a = staleApply;
        a.Faceman = QStringLiteral("王五");
        REmpimgs none;
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, other.SaveApplicant(p, a, none));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply where Faceman='李面试'")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Name='张叁'")), 1);
    }

    // A save step that fails leaves nothing: no person without an application.
    void failedApplicationLeavesNoPerson()
    {
        const RZpjob clerk = SaveJob(QStringLiteral("文员"));
        TRecordingMessageHandler messages;
        TZpapplySet store;
        store.Open();
        REmployee person;
        person.Name = QStringLiteral("李四");
        RZpapply apply;
        apply.JobId = clerk.Id;
        apply.Faceman = QString(51, QLatin1Char('x')); // longer than its column
        REmpimgs images;
        // The save returns false and raises exactly one message, which names the interview field
        // 面试人.
        QVERIFY(!store.SaveApplicant(person, apply, images));
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Last().contains(QStringLiteral("面试人")));
        // The person keeps Id 0, and the empty employee table shows that no person row remains
        // from the failed attempt.
        QCOMPARE(person.Id, 0);
        QCOMPARE(store.RecordCount(), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply")), 0);
    }

    // Saving an applicant takes right 9 or 37, deleting one right 38.
    void applicantRights_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("deletes");
        // Rights strings are comma-delimited; "," means none. Rights 9 and 37 each allow saving
        // but not deleting, while 38 allows only deleting.
        QTest::newRow("none") << QStringLiteral(",") << false << false;
        QTest::newRow("9") << QStringLiteral(",9,") << true << false;
        QTest::newRow("37") << QStringLiteral(",37,") << true << false;
        QTest::newRow("38") << QStringLiteral(",38,") << false << true;
    }
    void applicantRights()
    {
        QFETCH(QString, rights);
        QFETCH(bool, saves);
        QFETCH(bool, deletes);
        const RZpjob clerk = SaveJob(QStringLiteral("文员"));
        TZpapplySet store;
        store.Open();
        // The existing applicant is saved before SetRights, under the default operator, so there
        // is always one row to try to delete.
        const RZpapply stored = SaveApplicant(store, clerk, QStringLiteral("王五"));
        TRecordingMessageHandler messages;
        SetRights(rights);
        REmployee person;
        person.Name = QStringLiteral("赵六");
        RZpapply apply;
        apply.JobId = clerk.Id;
        REmpimgs images;
        bool saved = false;
        // A refusal may come back as a false result or as a silent TQmError. Both leave saved
        // false, and the catch checks that the error was silent.
        try {
            saved = store.SaveApplicant(person, apply, images);
        } catch (const TQmError& e) {
            QVERIFY(e.Silent());
        }
        QCOMPARE(saved, saves);
        // 王五 is always stored, so the count is 2 only when 赵六 was saved as well.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), saves ? 2 : 1);
        bool deleted = false;
        try {
            deleted = store.Delete(stored.Id);
        } catch (const TQmError& e) {
            QVERIFY(e.Silent());
        }
        QCOMPARE(deleted, deletes);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply where Id=%1").arg(stored.Id)),
                 deletes ? 0 : 1);
        // Every data row except one that allows both actions has a refusal, and each refusal must
        // leave the no-permission text as the last message.
        if (!saves || !deletes)
            QVERIFY(messages.Last().contains(QStringLiteral("对不起,您没有该功能的操作权限")));
    }

    // Joining: the person leaves the applicants, shows once in the joining register and on
    // the job with the joining's department and post; without the right nothing is saved.
    void joining()
    {
        TDatabase& db = AppDatabase();
        // Generates the sample personnel data so that department 0200 exists for the joining.
        TSampleData::Generate(db, {0, 1, 0});
        Departments().LoadAll();
        const QString dept = QStringLiteral("0200");
        QVERIFY(Departments().Contains(dept));
        TZpapplySet applicants;
        const auto [first, second] = TwoApplications(applicants);

        // The joining is built from the second (司机) application. It has Id 0 until saved, and its
        // EmpId is the shared person's id.
        REmpjoin joining = TEmpjoinSet::NewFromApplicant(second);
        QCOMPARE(joining.Id, 0);
        QCOMPARE(joining.EmpId, first.EmpId);
        QCOMPARE(joining.Jointype, QStringLiteral("入职"));
        QCOMPARE(joining.JoinDate.toDate(), QDate::currentDate());
        QCOMPARE(joining.Jobname, QStringLiteral("司机"));
        QCOMPARE(joining.EmpName, QStringLiteral("张三"));
        joining.EmployType = QStringLiteral("合同工");
        joining.JoinDeptId = dept;
        joining.JoinDuty = QStringLiteral("驾驶员");

        TEmpjoinSet register_;
        register_.Open();
        QCOMPARE(register_.RecordCount(), 0);
        {
            TRecordingMessageHandler messages;
            SetRights(QStringLiteral(",37,"));
            // Right 37 lets the operator save applicants but not joinings. The throw leaves
            // empjoin empty, and switching to right 9 then lets the same joining save.
            QVERIFY_THROWS_EXCEPTION(TQmError, register_.Save(joining));
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin")), 0);
            CurrentOperator().Rights = QStringLiteral(",9,");
            QVERIFY(register_.Save(joining));
        }
        // Once saved, the joining's Id equals the person's id. The current department and post are
        // copied from the join fields, the duty date is today, and Code stays empty.
        QCOMPARE(joining.Id, first.EmpId);
        QCOMPARE(joining.DutyDeptId, dept);
        QCOMPARE(joining.DutyName, QStringLiteral("驾驶员"));
        QCOMPARE(joining.Dutydate.toDate(), QDate::currentDate());
        QCOMPARE(joining.Code, QString());
        QCOMPARE(register_.RecordCount(), 1);
        // The person has two applications but appears once, with the 司机 job of the latest one, and
        // drops out of the applicant list.
        QCOMPARE(register_.Open(), 1); // one row per person, with the latest application
        QCOMPARE(register_.FieldByName(QStringLiteral("Jobname"))->AsString(), QStringLiteral("司机"));
        QCOMPARE(applicants.Open(), 0);

        TEmponSet onJob;
        QVERIFY(onJob.OpenById(first.EmpId));
        QCOMPARE(onJob.FieldByName(QStringLiteral("DutyDeptId"))->AsString(), dept);
        QCOMPARE(onJob.FieldByName(QStringLiteral("DutyName"))->AsString(), QStringLiteral("驾驶员"));

        // A current post of the person is kept.
        db.ExecSql(QStringLiteral("update empjoin set DutyName='队长' where EmpId=:E"), {DBParam("E", first.EmpId)});
        // Saving again after the stored post was changed to 队长 keeps that current post, while
        // JoinDuty takes the new value.
        joining.JoinDuty = QStringLiteral("司机");
        QVERIFY(register_.Save(joining));
        QCOMPARE(joining.DutyName, QStringLiteral("队长"));
        QCOMPARE(joining.JoinDuty, QStringLiteral("司机"));

        // The joining's department criterion takes the department and everything below it.
        TEmpjoinWhere where;
        where.SetValue(QStringLiteral("JoinDeptId"), dept.left(2));
        // The criterion "02", cut from "0200", matches the joining in 0200, while "99" matches
        // nothing.
        QCOMPARE(register_.Open(&where), 1);
        where.SetValue(QStringLiteral("JoinDeptId"), QStringLiteral("99"));
        QCOMPARE(register_.Open(&where), 0);
    }

    // Joining an applicant and changing the joining are written to the change log.
    void joiningIsLogged()
    {
        TZpapplySet applicants;
        RZpapply apply;
        REmpjoin joining = ClerkJoining(applicants, QStringLiteral("李四"), &apply);
        TEmpjoinSet register_;
        register_.Open();
        QVERIFY(register_.Save(joining));
        // Template that reads one column of the newest change-log row. TableName is lower-cased on
        // read so that any casing of empjoin matches.
        const QString last = QStringLiteral("select %1 from changelog where Id=(select max(Id) from changelog)");
        QCOMPARE(StoredText(last.arg(QStringLiteral("TableName"))).toLower(), QStringLiteral("empjoin"));
        QCOMPARE(StoredText(last.arg(QStringLiteral("Operation"))), QStringLiteral("新增"));
        QCOMPARE(StoredValue(last.arg(QStringLiteral("EmpId"))).toInt(), apply.EmpId);
        joining.JoinDuty = QStringLiteral("主管");
        QVERIFY(register_.Save(joining));
        // The second save of the same joining is logged as a change, and the Changes text contains
        // the new post.
        QCOMPARE(StoredText(last.arg(QStringLiteral("Operation"))), QStringLiteral("修改"));
        QVERIFY(StoredText(last.arg(QStringLiteral("Changes"))).contains(QStringLiteral("主管")));
    }

    // Two workstations join one applicant: one employment row; the second is told why.
    void concurrentJoin()
    {
        QFETCH_GLOBAL(QString, engine);
        TZpapplySet applicants;
        RZpapply apply;
        REmpjoin here = ClerkJoining(applicants, QStringLiteral("张三"), &apply);
        TDatabase other;
        // The second connection uses the same engine's connection string, standing for another
        // workstation on the same database.
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        here.EmployType = QStringLiteral("正式");
        REmpjoin there = here;
        // Only the other workstation's copy carries code B-1, so the stored Code shows which save
        // won.
        there.Code = QStringLiteral("B-1");
        TEmpjoinSet mine;
        TEmpjoinSet theirs(&other);
        mine.Open();
        theirs.Open();
        QVERIFY(theirs.Save(there));
        // The other workstation saves first. Saving here then fails with the already-joined
        // message and leaves a single empjoin row.
        QCOMPARE(ErrorOf([&] { mine.Save(here); }), QStringLiteral("该人员已入职或已被删除"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin")), 1);
        // This set was opened before the other save, and the refused save adds no row to it.
        QCOMPARE(mine.RecordCount(), 0);
        QSqlQuery code = AppDatabase().OpenQuery(QStringLiteral("select Code from empjoin"));
        QVERIFY(code.next());
        QCOMPARE(code.value(0).toString(), QStringLiteral("B-1"));

        // Deleting an applicant who joined meanwhile elsewhere is refused, nothing goes.
        TRecordingMessageHandler messages;
        // The applicant list here was never reopened, yet the delete is still refused because the
        // person joined elsewhere. The application and the person both stay.
        QCOMPARE(ErrorOf([&] { applicants.Delete(apply.Id); }), QStringLiteral("该人员已入职,不能删除"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee")), 1);
    }

    // Deleting a joining: refused while the person has later history; otherwise the person
    // is an applicant again.
    void deletingJoining_data()
    {
        QTest::addColumn<QString>("history"); // empty: none
        for (const char* history :
             {"", "insert into postmove(Id, EmpId) values (1, :E)", "insert into vacation(Id, EmpId) values (1, :E)",
              "insert into contracts(ContractId, EmpId) values (1, :E)",
              "insert into rewards(Id, EmpId) values (1, :E)", "insert into tests(Id, EmpId) values (1, :E)",
              "insert into Trains(TrnId, TrnEmpid) values (1, :E)",
              "insert into certificates(Id, EmpId) values (1, :E)",
              "insert into gz_monthemp(Id, MonthId, EmpId) values (1, 1, :E)",
              "insert into empjout(Id, EmpId) values (1, :E)"})
            QTest::newRow(qPrintable(
                *history ? QString::fromLatin1(history).section(QLatin1Char(' '), 2, 2).section(QLatin1Char('('), 0, 0)
                         : QStringLiteral("none")))
                << QString::fromLatin1(history);
    }
    void deletingJoining()
    {
        QFETCH(QString, history);
        TDatabase& db = AppDatabase();
        TZpapplySet applicants;
        RZpapply apply;
        REmpjoin joining = ClerkJoining(applicants, QStringLiteral("张三"), &apply);
        joining.EmployType = QStringLiteral("正式");
        TEmpjoinSet register_;
        register_.Open();
        QVERIFY(register_.Save(joining));
        // Adds one history row in the named table, bound to the joined person's id through :E.
        if (!history.isEmpty())
            db.ExecSql(history, {DBParam("E", apply.EmpId)});
        if (history.isEmpty()) {
            // With no history, deleting succeeds, the person reappears as the only applicant, and
            // one deletion is logged for them.
            QVERIFY(register_.Delete(joining.Id));
            QCOMPARE(register_.RecordCount(), 0);
            QCOMPARE(applicants.Open(), 1);
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from changelog where Operation='删除' and "
                                                 "TableName='empjoin' and EmpId=:E"),
                                  {DBParam("E", apply.EmpId)}),
                     1);
        } else {
            // Any one history row is enough to block the delete. The joining stays, and the person
            // stays out of the applicant list.
            QVERIFY_THROWS_EXCEPTION(TQmError, register_.Delete(joining.Id));
            QCOMPARE(register_.RecordCount(), 1);
            QCOMPARE(applicants.Open(), 0);
        }
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin")), history.isEmpty() ? 0 : 1);
    }

    // The sample organisation's applicants show in the applicant list, some with photos and
    // some with two applications; every recruitment list and record prints with a default
    // template showing its own fields.
    void sampleAndDefaultTemplates_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("field");
        // Each row pairs a report group with a field its default template must show. The
        // d-prefixes are used as they stand.
        for (const auto& [group, field] : {std::pair{26, "d0.JobName"},
                                           {27, "d0.EmpName"},
                                           {28, "d0.Name"},
                                           {29, "d0.EmpName"},
                                           {30, "d4.JoinDuty"}})
            QTest::newRow(qPrintable(QString::number(group))) << group << QString::fromLatin1(field);
    }
    void sampleAndDefaultTemplates()
    {
        QFETCH_GLOBAL(QString, engine);
        // The sample data and templates are checked only on the SQLite engine; other engines skip
        // the slot.
        if (engine != QLatin1String("sqlite"))
            QSKIP("the sample organisation is checked once, on SQLite");
        QFETCH(int, group);
        QFETCH(QString, field);
        TDatabase& db = AppDatabase();
        TSampleData::Generate(db, {3, 1, 0});
        TRecruitSampleData::Generate(db, 1, 10);
        // The generated sample holds 12 applications, at least three photos and 5 jobs, and the
        // applicant list shows all 12.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply")), 12);
        QVERIFY(StoredNumber(QStringLiteral("select count(*) from photo")) >= 3);
        TZpapplySet applicants;
        QCOMPARE(applicants.Open(), 12);
        TZpjobSet jobs;
        QCOMPARE(jobs.Open(), 5);
        TZpapplyWhere applyWhere;
        TZpjobWhere jobWhere;
        TEmpjoinWhere joinWhere;
        TEmpjoinSet joinings;
        RZpapply first;
        // The first applicant is joined, so the joining register holds one row for groups 29 and
        // 30.
        applicants.ReadRecord(first);
        REmpjoin joining = TEmpjoinSet::NewFromApplicant(first);
        joining.EmployType = QStringLiteral("正式");
        joining.JoinDeptId = QStringLiteral("01");
        joining.JoinDuty = QStringLiteral("文员");
        QVERIFY(joinings.Save(joining));
        QCOMPARE(joinings.Open(), 1);
        TQuerySet person;
        person.OpenSql(QStringLiteral("select * from employee where Id=:Id"), {DBParam("Id", first.EmpId)});
        QList<const TDataSet*> sets;
        // Groups 26, 27 and 29 get a list together with its criteria, and group 28 gets the person
        // alone. Group 30 gets four copies of the person and then the joinings, which places the
        // joinings fifth, matching the d4 prefix of its expected field.
        if (group == 26)
            sets = {&jobs.DataSet(), &jobWhere.DataSet()};
        else if (group == 27)
            sets = {&applicants.DataSet(), &applyWhere.DataSet()};
        else if (group == 29)
            sets = {&joinings.DataSet(), &joinWhere.DataSet()};
        else if (group == 28)
            sets = {&person.Query()};
        else
            sets = {&person.Query(), &person.Query(), &person.Query(), &person.Query(), &joinings.DataSet()};
        // The template's title must equal the group's name.
        const TReportTemplate t = DefaultTemplate(group, sets, {});
        QCOMPARE(t.Title, ReportGroupOf(group).Name);
        const QString contents = TemplateContents(t).join(QLatin1Char(' '));
        // On failure, the template contents are printed so the missing field can be seen.
        QVERIFY2(contents.contains(field), qPrintable(contents));
    }
};

// Runs the test class without creating a GUI application.
QTEST_GUILESS_MAIN(TestRecruitment)
#include "tst_recruitment.moc"

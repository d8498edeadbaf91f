/*
 * Checks the HR record stores, their search criteria, default print templates, save rules and
 * sample data, against each database engine TTestDatabase offers. Prepare builds the same fixed
 * content before every data row: a fresh connection, two sample employees, then literal rewards,
 * appraisals, trainings, courses and organisations. Found sets a where object's criteria, opens a
 * store with it and returns the sorted ids found. The _data slots expand each case once per
 * engine, so each expectation is checked on every engine. The store-level tests call the stores
 * directly and read the tables back with SQL.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "hr/THrSampleData.h"
#include "hr/TRewardSet.h"
#include "hr/TRewardWhere.h"
#include "hr/TTestSet.h"
#include "hr/TTestWhere.h"
#include "hr/TTrainCourseSet.h"
#include "hr/TTrainCourseWhere.h"
#include "hr/TTrainOrganSet.h"
#include "hr/TTrainOrganWhere.h"
#include "hr/TTrainSet.h"
#include "hr/TTrainWhere.h"
#include "hr/TZpapplySet.h"
#include "hr/TZpjobSet.h"
#include "personnel/TSampleData.h"
#include "reports/TReportGroups.h"
#include "reports/TReportTemplate.h"
#include "settings/TPickListSet.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"
#include "support/TemplateContents.h"

#include <QSqlQuery>
#include <QTest>

namespace {

using TCriteria = QList<QPair<QString, QVariant>>;

// Employees 1 and 2, their rewards 1 to 3 and appraisals 1 to 5.
bool Prepare(const QString& engine)
{
    TDatabase& db = AppDatabase();
    // Returns false instead of failing here, so the caller's QVERIFY reports the failed
    // connection.
    if (!TTestDatabase::ConnectFresh(db, engine))
        return false;
    TSampleData::Generate(db, {2, 1, 0});
    const QString reward = QStringLiteral(
        "insert into rewards(Id, EmpId, Title, Contents, Reasons, GrantDate, CancelDate, CancelReason, SanctionDept, "
        "Sanctionman, Notes) values (:Id, :EmpId, :Title, :Contents, :Reasons, :GrantDate, :CancelDate, "
        ":CancelReason, :SanctionDept, :Sanctionman, :Notes)");
    struct RewardRow
    {
        int id, emp;
        const char *title, *contents, *reasons;
        QDate grant, cancel;
        const char *cancelReason, *dept, *man, *notes;
    };
    // Rows 1 and 3 differ only slightly in kind (嘉奖 and 大嘉奖) and approver (张总 and 张总经理) to test
    // exact matching. Only row 2 has a revocation date. The notes contain a quote, a percent sign
    // and the text "50 " for the literal-matching cases.
    for (const RewardRow& r :
         {RewardRow{1, 1, "嘉奖", "年度先进", "工作突出", {2024, 1, 10}, {}, "", "总经办", "张总", "O'Brien 50%"},
          RewardRow{2, 2, "警告", "多次迟到", "迟到", {2024, 6, 1}, {2024, 9, 1}, "表现改善", "人事部", "李经理", ""},
          RewardRow{3, 2, "大嘉奖", "", "攻关", {2024, 7, 1}, {}, "", "", "张总经理", "50 boxes"}}) {
        db.ExecSql(reward,
                   {DBParam("Id", r.id), DBParam("EmpId", r.emp), DBParam("Title", QString::fromUtf8(r.title)),
                    DBParam("Contents", QString::fromUtf8(r.contents)),
                    DBParam("Reasons", QString::fromUtf8(r.reasons)), DBParam("GrantDate", r.grant),
                    DBParam("CancelDate", r.cancel.isValid() ? QVariant(r.cancel) : QVariant()),
                    DBParam("CancelReason", QString::fromUtf8(r.cancelReason)),
                    DBParam("SanctionDept", QString::fromUtf8(r.dept)),
                    DBParam("Sanctionman", QString::fromUtf8(r.man)), DBParam("Notes", QString::fromUtf8(r.notes))});
    }
    const QString test = QStringLiteral("insert into tests(Id, EmpId, TesType, TesTerm, Testday, Tesmark, Tesgrade, "
                                        "Tesman) values (:Id, :EmpId, :TesType, :TesTerm, :Testday, :Tesmark, "
                                        ":Tesgrade, :Tesman)");
    struct TestRow
    {
        int id, emp;
        const char *type, *term;
        QDate day;
        int mark;
        const char *grade, *man;
    };
    // The marks 59, 60, 80, 81 and 0 sit on and around the range bounds used below. 年度 and 年度考核
    // separate exact type matching from containment.
    for (const TestRow& t : {TestRow{1, 1, "年度", "2023年", {2023, 12, 20}, 59, "合格", "张总"},
                             TestRow{2, 1, "年度考核", "2024年上半年", {2024, 6, 30}, 60, "良好", "李经理"},
                             TestRow{3, 2, "季度", "2024年第二季度", {2024, 6, 30}, 80, "优秀", "张总"},
                             TestRow{4, 2, "年度", "2024年", {2024, 12, 20}, 81, "优秀", "李经理"},
                             TestRow{5, 2, "试用期", "", {2024, 2, 1}, 0, "不合格", ""}}) {
        db.ExecSql(test, {DBParam("Id", t.id), DBParam("EmpId", t.emp), DBParam("TesType", QString::fromUtf8(t.type)),
                          DBParam("TesTerm", QString::fromUtf8(t.term)), DBParam("Testday", t.day),
                          DBParam("Tesmark", t.mark), DBParam("Tesgrade", QString::fromUtf8(t.grade)),
                          DBParam("Tesman", QString::fromUtf8(t.man))});
    }
    const QString train =
        QStringLiteral("insert into Trains(TrnId, TrnEmpid, TrnEmpdept, TrnCourse, TrnOrgan, TrnPoint, "
                       "TrnGrade, TrnLogdate) values (:Id, :Emp, :Dept, :Course, :Organ, :Point, "
                       ":Grade, :Day)");
    struct TrainRow
    {
        int id, emp;
        const char *course, *organ;
        double point;
        const char* grade;
        QDate day;
    };
    // The points 59.5 and 59.8 lie either side of the 59.6 bound used below, so a rounded
    // comparison would give a different result.
    for (const TrainRow& t : {TrainRow{1, 1, "安全生产", "市安监培训中心", 59.5, "合格", {2024, 3, 1}},
                              TrainRow{2, 1, "财务基础", "财经学院", 59.8, "合格", {2024, 5, 1}},
                              TrainRow{3, 2, "安全生产复训", "市安监培训中心", 88, "优秀", {2024, 9, 1}}})
        db.ExecSql(train,
                   {DBParam("Id", t.id), DBParam("Emp", t.emp), DBParam("Dept", QStringLiteral("\\总部")),
                    DBParam("Course", QString::fromUtf8(t.course)), DBParam("Organ", QString::fromUtf8(t.organ)),
                    DBParam("Point", t.point), DBParam("Grade", QString::fromUtf8(t.grade)), DBParam("Day", t.day)});
    db.ExecSql(QStringLiteral("insert into TrainCourses(CourseId, CourseName, CourseType, CourseHours, CourseFund) "
                              "values (1, '安全生产', '安全', 8, 99.99), (2, '财务基础', '财务', 16, 100), "
                              "(3, '领导力', '管理', 24, 1500.5)"));
    db.ExecSql(QStringLiteral("insert into TrainOrgans(OrganId, Organization, Organtype, Tel) values "
                              "(1, '市安监培训中心', '政府', '010-1'), (2, '财经学院', '高校', '010-2'), "
                              "(3, '某某咨询', '政府机构', '')"));
    return true;
}

// Applies the criteria in order, opens a fresh store with the where object and walks it from First
// to Eof collecting CurrentId. The ids are sorted so the comparison does not depend on the
// engine's row order.
template <typename Store> QList<int> Found(TCustomWhere& where, const TCriteria& criteria)
{
    for (const auto& [field, value] : criteria)
        where.SetValue(field, value);
    Store store;
    store.Open(&where);
    QList<int> ids;
    for (store.DataSet().First(); !store.DataSet().Eof(); store.DataSet().Next())
        ids << store.CurrentId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Adds one data row per engine per case, named by engine and case, with the case's criteria and
// sorted expected ids.
void AddRows(const QList<std::tuple<const char*, TCriteria, QList<int>>>& cases)
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<TCriteria>("criteria");
    QTest::addColumn<QList<int>>("expected");
    for (const QString& engine : TTestDatabase::Engines())
        for (const auto& [name, criteria, expected] : cases)
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QString::fromUtf8(name)))
                << engine << criteria << expected;
}

// Wraps a braced list so that a case's criteria are built as a TCriteria inside the tuple
// initialisers.
TCriteria C(std::initializer_list<QPair<QString, QVariant>> items)
{
    return TCriteria(items);
}

} // namespace

class TestHrRecords : public QObject
{
    Q_OBJECT
private slots:
    // No list opens with a key among its columns: the key fields start hidden (the column
    // chooser still offers them).
    void keysStartHidden()
    {
        // Checks that each named key field is not Visible, naming table and field on failure. The
        // store is only constructed, never opened.
        auto hidden = [](const TEntityStore& store, const QStringList& keys) {
            for (const QString& key : keys)
                QVERIFY2(!store.FieldByName(key)->Visible(), qPrintable(store.TableName() + QLatin1Char('.') + key));
        };
        hidden(TRewardSet(), {QStringLiteral("Id"), QStringLiteral("EmpId")});
        hidden(TTestSet(), {QStringLiteral("Id"), QStringLiteral("EmpId")});
        hidden(TTrainSet(), {QStringLiteral("Id"), QStringLiteral("TrnId"), QStringLiteral("TrnEmpid")});
        hidden(TTrainCourseSet(), {QStringLiteral("Id"), QStringLiteral("CourseId")});
        hidden(TTrainOrganSet(), {QStringLiteral("Id"), QStringLiteral("OrganId")});
        hidden(TZpjobSet(), {QStringLiteral("Id")});
        hidden(TZpapplySet(), {QStringLiteral("Id"), QStringLiteral("EmpId"), QStringLiteral("JobId")});
    }

    void rewardCriteria_data()
    {
        // Worked cases: 嘉奖 finds only 1, not 大嘉奖 (3), and 张总 excludes 张总经理. 迟 finds 2 through 迟到.
        // 6-1 to 7-1 includes both boundary rows 2 and 3. A revocation bound finds only 2, since
        // NULL dates never match. 50_ finds nothing although "50%" and "50 boxes" both exist, so
        // the underscore is compared as text.
        AddRows({
            {"no criteria", {}, {1, 2, 3}},
            {"kind matches exactly", C({{"Title", QStringLiteral("嘉奖")}}), {1}},
            {"approver matches exactly", C({{"Sanctionman", QStringLiteral("张总")}}), {1}},
            {"reason by containment", C({{"Reasons", QStringLiteral("迟")}}), {2}},
            {"date range inclusive", C({{"GrantDate1", QDate(2024, 6, 1)}, {"GrantDate2", QDate(2024, 7, 1)}}), {2, 3}},
            {"no revocation matches no revocation date", C({{"CancelDate1", QDate(2000, 1, 1)}}), {2}},
            {"quote and percent stay literal", C({{"Notes", QStringLiteral("O'Brien 50%")}}), {1}},
            {"underscore stays literal", C({{"Notes", QStringLiteral("50_")}}), {}},
            {"employee", C({{"EmpId", 2}}), {2, 3}},
        });
    }
    void rewardCriteria()
    {
        QFETCH(QString, engine);
        QFETCH(TCriteria, criteria);
        QFETCH(QList<int>, expected);
        QVERIFY(Prepare(engine));
        TRewardWhere where;
        QCOMPARE(Found<TRewardSet>(where, criteria), expected);
    }

    void appraisalCriteria_data()
    {
        // Worked cases: 60 to 80 gives 2 and 3 and drops 59 and 81. An upper bound of 0 gives 5,
        // so 0 counts as a value, not as empty. 年度 exactly gives 1 and 4, not 年度考核. 2024年 by
        // containment gives 2, 3 and 4, missing 1 (2023年) and 5 (empty). A one-day range gives
        // both rows dated 6-30.
        AddRows({
            {"score range inclusive", C({{"Tesmark1", 60}, {"Tesmark2", 80}}), {2, 3}},
            {"score from only", C({{"Tesmark1", 60}}), {2, 3, 4}},
            {"score up to 0", C({{"Tesmark2", 0}}), {5}},
            {"type matches exactly", C({{"TesType", QStringLiteral("年度")}}), {1, 4}},
            {"period by containment", C({{"TesTerm", QStringLiteral("2024年")}}), {2, 3, 4}},
            {"grade and assessor exactly",
             C({{"Tesgrade", QStringLiteral("优秀")}, {"Tesman", QStringLiteral("张总")}}),
             {3}},
            {"date range", C({{"Testday1", QDate(2024, 6, 30)}, {"Testday2", QDate(2024, 6, 30)}}), {2, 3}},
        });
    }
    void appraisalCriteria()
    {
        QFETCH(QString, engine);
        QFETCH(TCriteria, criteria);
        QFETCH(QList<int>, expected);
        QVERIFY(Prepare(engine));
        TTestWhere where;
        QCOMPARE(Found<TTestSet>(where, criteria), expected);
    }

    void trainingCriteria_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("store");
        QTest::addColumn<TCriteria>("criteria");
        QTest::addColumn<QList<int>>("expected");
        // Worked cases: from 59.6 keeps 59.8 and 88 and drops 59.5. Up to 59.5 keeps exactly row
        // 1. A course fund from 100 keeps 100 and 1500.5 and drops 99.99. Hours 8 to 16 keep 1 and
        // 2. 政府 exactly excludes 政府机构.
        const QList<std::tuple<const char*, const char*, TCriteria, QList<int>>> cases{
            {"score from as typed", "train", C({{"TrnPoint1", 59.6}}), {2, 3}},
            {"score up to as typed", "train", C({{"TrnPoint2", 59.5}}), {1}},
            {"course by containment", "train", C({{"TrnCourse", QStringLiteral("安全")}}), {1, 3}},
            {"grade exactly", "train", C({{"TrnGrade", QStringLiteral("优秀")}}), {3}},
            {"record date", "train", C({{"TrnLogdate1", QDate(2024, 5, 1)}}), {2, 3}},
            {"cost from 100", "course", C({{"CourseFund1", 100}}), {2, 3}},
            {"hours range", "course", C({{"CourseHours1", 8}, {"CourseHours2", 16}}), {1, 2}},
            {"organisation kind exactly", "organ", C({{"Organtype", QStringLiteral("政府")}}), {1}},
            {"organisation name contains", "organ", C({{"Organization", QStringLiteral("培训")}}), {1}},
        };
        for (const QString& engine : TTestDatabase::Engines())
            for (const auto& [name, store, criteria, expected] : cases)
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QString::fromUtf8(name)))
                    << engine << QString::fromUtf8(store) << criteria << expected;
    }
    void trainingCriteria()
    {
        QFETCH(QString, engine);
        QFETCH(QString, store);
        QFETCH(TCriteria, criteria);
        QFETCH(QList<int>, expected);
        QVERIFY(Prepare(engine));
        TTrainWhere trains;
        TTrainCourseWhere courses;
        TTrainOrganWhere organs;
        // All three where objects are built for every row, but only the one matching the row's
        // store name is used.
        if (store == QLatin1String("train"))
            QCOMPARE(Found<TTrainSet>(trains, criteria), expected);
        else if (store == QLatin1String("course"))
            QCOMPARE(Found<TTrainCourseSet>(courses, criteria), expected);
        else
            QCOMPARE(Found<TTrainOrganSet>(organs, criteria), expected);
    }

    // Catalogue rows keep their own key name: a saved course comes back under it with its empty dates empty,
    // and renaming it leaves every training record's course text as it was.
    void courseSavesKeepNullsAndRecords_data() { TTestDatabase::AddEngineRows(); }
    void courseSavesKeepNullsAndRecords()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TTrainCourseSet courses;
        courses.Open();
        RTrainCourse course;
        course.CourseName = QStringLiteral("新课程");
        QVERIFY(courses.Save(course));
        // The new course gets CourseId 4, following the three inserted by Prepare.
        QCOMPARE(course.CourseId, 4);
        QVERIFY(courses.DataSet().Locate(QStringLiteral("CourseId"), 4));
        QVERIFY(TTrainCourseSet::Navigate(1, 0, course));
        course.CourseName = QStringLiteral("安全生产(新版)");
        // The course set is positioned on course 1 before Save, so the save rewrites that course
        // under its new name.
        QVERIFY(courses.DataSet().Locate(QStringLiteral("Id"), 1));
        QVERIFY(courses.Save(course));
        QVERIFY(course.BeginDate.isNull() && course.EndDate.isNull());
        // Only training row 1 has exactly 安全生产; row 3's 安全生产复训 was never equal. So a count still
        // at 1 shows the rename left the training records' course text alone.
        QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select count(*) from Trains where TrnCourse='安全生产'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QSqlQuery d = AppDatabase().OpenQuery(QStringLiteral("select BeginDate from TrainCourses where CourseId=1"));
        QVERIFY(d.next());
        QVERIFY(d.value(0).isNull());
    }

    // Every list and record prints before anyone designs a template: the group's default shows the entity's
    // own fields.
    void defaultTemplates_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("field");
        for (const auto& [group, field] : {std::pair{4, "Title"},
                                           {13, "Title"},
                                           {32, "TesType"},
                                           {31, "TesType"},
                                           {22, "Organization"},
                                           {23, "CourseName"},
                                           {24, "TrnCourse"},
                                           {25, "TrnCourse"}})
            QTest::newRow(qPrintable(QString::number(group))) << group << QString::fromLatin1(field);
    }
    void defaultTemplates()
    {
        QFETCH(int, group);
        QFETCH(QString, field);
        QVERIFY(Prepare(QStringLiteral("sqlite")));
        TRewardSet rewards;
        TRewardWhere rewardWhere;
        TTestSet tests;
        TTestWhere testWhere;
        TTrainOrganSet organs;
        TTrainOrganWhere organWhere;
        TTrainCourseSet courses;
        TTrainCourseWhere courseWhere;
        TTrainSet trains;
        TTrainWhere trainWhere;
        QList<const TDataSet*> sets;
        // Each group in the data rows is paired with its entity's store and where object. Only the
        // store is opened and must hold at least one row.
        if (group == 4 || group == 13) {
            rewards.Open();
            sets = {&rewards.DataSet(), &rewardWhere.DataSet()};
        } else if (group == 31 || group == 32) {
            tests.Open();
            sets = {&tests.DataSet(), &testWhere.DataSet()};
        } else if (group == 22) {
            organs.Open();
            sets = {&organs.DataSet(), &organWhere.DataSet()};
        } else if (group == 23) {
            courses.Open();
            sets = {&courses.DataSet(), &courseWhere.DataSet()};
        } else {
            trains.Open();
            sets = {&trains.DataSet(), &trainWhere.DataSet()};
        }
        QVERIFY(sets.first()->RecordCount() >= 1);
        // For a group that is not a list, only the record's own dataset is passed to
        // DefaultTemplate.
        if (!ReportGroupOf(group).List)
            sets = {sets.first()};
        const TReportTemplate t = DefaultTemplate(group, sets, {});
        QCOMPARE(t.Title, ReportGroupOf(group).Name);
        const QString contents = TemplateContents(t).join(QLatin1Char(' '));
        // The template text must name the entity's field with the d0. prefix.
        QVERIFY2(contents.contains(QStringLiteral("d0.") + field), qPrintable(contents));
    }

    // A record saves with its employee's number and name shown, a revocation left empty stays null, and a kind
    // longer than its column is refused before anything is written.
    void saveKeepsNullsAndLengths_data() { TTestDatabase::AddEngineRows(); }
    void saveKeepsNullsAndLengths()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        RReward r;
        r.EmpId = 1;
        r.Title = QStringLiteral("表扬");
        r.Reasons = QStringLiteral("拾金不昧");
        r.GrantDate = QDate(2025, 3, 1);
        QVERIFY(TRewardSet::SaveRecord(r));
        // Id 4 follows the three rewards Prepare inserted.
        QCOMPARE(r.Id, 4);
        RReward read;
        QVERIFY(TRewardSet::Navigate(4, 0, read));
        QVERIFY(read.CancelDate.isNull());
        // The number and name are filled in by Navigate's read, not by the save, since only EmpId
        // was set.
        QVERIFY(!read.EmpName.isEmpty());
        // Eleven characters are longer than the Title column. The save throws, and row 4 still
        // holding 表扬 shows nothing was written.
        read.Title = QStringLiteral("一二三四五六七八九十一");
        QVERIFY_THROWS_EXCEPTION(TQmError, TRewardSet::SaveRecord(read));
        QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Title from rewards where Id=4"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("表扬"));
    }

    // A record is filed only for a person who exists: another workstation deleted the person
    // (or the editor was opened on nobody, EmpId 0) and the save is refused, nothing stored.
    void personRecordsNeedThePerson_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("empId");
        for (const QString& engine : TTestDatabase::Engines()) {
            QTest::addRow("%s deleted person", qPrintable(engine)) << engine << 2;
            QTest::addRow("%s nobody", qPrintable(engine)) << engine << 0;
        }
    }
    void personRecordsNeedThePerson()
    {
        QFETCH(QString, engine);
        QFETCH(int, empId);
        QVERIFY(Prepare(engine));
        TDatabase& db = AppDatabase();
        // Employee 2's rewards rows 2 and 3 stay after the person is deleted, which is why the
        // count below expects 2 for that case.
        db.ExecSql(QStringLiteral("delete from employee where Id=2"));
        RReward r;
        r.EmpId = empId;
        r.Title = QStringLiteral("表扬");
        r.GrantDate = QDate(2025, 3, 1);
        QCOMPARE(ErrorOf([&] { TRewardSet::SaveRecord(r); }), QStringLiteral("保存失败, 该职员已被其他用户删除."));
        QSqlQuery q =
            db.OpenQuery(QStringLiteral("select count(*) from rewards where EmpId=:EmpId"), {DBParam("EmpId", empId)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), empId == 2 ? 2 : 0); // employee 2's rewards 2 and 3 were stored before
        // A transaction level of 0 means the refused save left no transaction open.
        QCOMPARE(db.TransLevel(), 0);
        // The same store still files a record for a person who exists.
        r.EmpId = 1;
        QVERIFY(TRewardSet::SaveRecord(r));
    }

    // The sample organisation gets rewards and appraisals of its own employees and the appraisal lists.
    void sampleData_data() { TTestDatabase::AddEngineRows(); }
    void sampleData()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        // The employee data is generated first and THrSampleData::Generate is given the same 7;
        // the HR records are then checked against the employees that exist.
        TSampleData::Generate(db, {60, 7, 0});
        THrSampleData::Generate(db, 7);
        QVERIFY(StoredNumber(QStringLiteral("select count(*) from rewards")) > 0);
        QVERIFY(StoredNumber(QStringLiteral("select count(*) from tests")) > 0);
        // Every generated reward belongs to a person who has an empjoin row.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards r where not exists "
                                             "(select 1 from empjoin j where j.EmpId=r.EmpId)")),
                 0);
        TRewardWhere rewards;
        TTestWhere tests;
        // With no criteria the where object and store must return every row, so neither adds a
        // filter or loses rows in a join.
        QCOMPARE(Found<TRewardSet>(rewards, {}).size(), StoredNumber(QStringLiteral("select count(*) from rewards")));
        QCOMPARE(Found<TTestSet>(tests, {}).size(), StoredNumber(QStringLiteral("select count(*) from tests")));
        TTrainWhere trains;
        QVERIFY(StoredNumber(QStringLiteral("select count(*) from Trains")) > 0);
        QCOMPARE(Found<TTrainSet>(trains, {}).size(), StoredNumber(QStringLiteral("select count(*) from Trains")));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from TrainCourses")), 4);
        TPickListSet lists(&db);
        // Each appraisal pick list label must have choices in the generated lists.
        for (const QString& label : TTestSet::PickListLabels())
            QVERIFY2(!lists.ChoicesByLabel(label).isEmpty(), qPrintable(label));
    }
};

QTEST_MAIN(TestHrRecords)
#include "tst_hrrecords.moc"

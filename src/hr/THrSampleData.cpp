/*
 * Fills a sample database with rewards, appraisals and training for each person who has an
 * employment row, inside one transaction that is committed at the end of Generate. One Mersenne
 * Twister seeded by the caller drives every random choice. AddTraining takes the same generator,
 * so its draws continue the sequence Generate left. Dates are counted back from the current day.
 * Before any row is written, empty appraisal pick lists are filled, and reward kinds and approvers
 * are read from the pick lists, with built-in lists where those are empty.
 */
#include "hr/THrSampleData.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "hr/TTestSet.h"
#include "settings/TPickListSet.h"

#include <QDate>
#include <QSqlQuery>
#include <random>

namespace {

// Returns the pick list at position, or fallback when that list has no choices, so the callers'
// pick never draws from an empty list.
QStringList ChoicesOr(TPickListSet& lists, int position, const QStringList& fallback)
{
    const QStringList choices = lists.ChoicesByIndex(position);
    return choices.isEmpty() ? fallback : choices;
}

} // namespace

void THrSampleData::Generate(TDatabase& db, quint32 seed)
{
    std::mt19937 rng(seed);
    // between draws uniformly from low to high inclusive; pick needs a non-empty list, since
    // between(0, -1) has no valid range.
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    auto pick = [&](const QStringList& from) { return from.at(between(0, int(from.size()) - 1)); };

    TTransaction transaction(db);
    TPickListSet lists(&db);
    const QStringList labels = TTestSet::PickListLabels();
    const QList<QStringList> appraisalChoices{
        {QStringLiteral("年度考核"), QStringLiteral("季度考核"), QStringLiteral("试用期考核")},
        {QStringLiteral("优秀"), QStringLiteral("良好"), QStringLiteral("合格"), QStringLiteral("不合格")},
        {QStringLiteral("2024年"), QStringLiteral("2025年上半年"), QStringLiteral("2025年第三季度")}};
    // Labels and appraisalChoices are paired by index, so their orders must agree: type, grade,
    // term. A list that already has choices is left alone; new choices are joined with CRLF
    // between them.
    for (int i = 0; i < labels.size(); ++i)
        if (lists.ChoicesByLabel(labels[i]).isEmpty())
            lists.SaveList(labels[i], appraisalChoices[i].join(QStringLiteral("\r\n")));
    lists.SaveAll();

    QList<int> employees;
    // Only people with an employment row get records; ordering by EmpId ties the random draws to
    // the same people for a given seed.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select EmpId from empjoin order by EmpId"));
    while (q.next())
        employees << q.value(0).toInt();

    const QStringList kinds = ChoicesOr(lists, TPickListSet::RewardKinds,
                                        {QStringLiteral("嘉奖"), QStringLiteral("表扬"), QStringLiteral("记功"),
                                         QStringLiteral("警告"), QStringLiteral("记过")});
    const QStringList approvers =
        ChoicesOr(lists, TPickListSet::Approvers, {QStringLiteral("总经理"), QStringLiteral("人事经理")});
    const QStringList reasons{QStringLiteral("年度先进个人"), QStringLiteral("客户表扬"),
                              QStringLiteral("完成重点项目"), QStringLiteral("多次迟到"),
                              QStringLiteral("违反操作规程")};
    const QDate today = QDate::currentDate();
    for (int emp : employees) {
        // The values 0 to 14 out of 0 to 99 qualify, so about 15 in 100 people get one reward or
        // punishment, granted 10 to 900 days ago.
        if (between(0, 99) < 15) {
            const int id = db.NewId(QStringLiteral("rewards"));
            db.ExecSql(QStringLiteral("insert into rewards(Id, EmpId, Title, Contents, Reasons, GrantDate, "
                                      "Sanctionman, SanctionDept) values (:Id, :EmpId, :Title, :Contents, :Reasons, "
                                      ":GrantDate, :Sanctionman, :SanctionDept)"),
                       {DBParam("Id", id), DBParam("EmpId", emp), DBParam("Title", pick(kinds)),
                        DBParam("Contents", QString()), DBParam("Reasons", pick(reasons)),
                        DBParam("GrantDate", today.addDays(-between(10, 900))), DBParam("Sanctionman", pick(approvers)),
                        DBParam("SanctionDept", QStringLiteral("总经办"))});
        }
        // Each person gets zero to two appraisals. A mark of 82 is below 90 but reaches 75, so its
        // grade is 良好; a mark of 59 gives 不合格.
        for (int n = between(0, 2); n > 0; --n) {
            const int mark = between(52, 99);
            const QString grade = mark >= 90   ? QStringLiteral("优秀")
                                  : mark >= 75 ? QStringLiteral("良好")
                                  : mark >= 60 ? QStringLiteral("合格")
                                               : QStringLiteral("不合格");
            const int id = db.NewId(QStringLiteral("tests"));
            // TesType and TesTerm come from the first and third appraisal lists, which are the
            // same choices written to the pick lists above.
            db.ExecSql(QStringLiteral("insert into tests(Id, EmpId, TesType, TesTerm, Testday, Tesmark, Tesgrade, "
                                      "Tesman) values (:Id, :EmpId, :TesType, :TesTerm, :Testday, :Tesmark, "
                                      ":Tesgrade, :Tesman)"),
                       {DBParam("Id", id), DBParam("EmpId", emp), DBParam("TesType", pick(appraisalChoices[0])),
                        DBParam("TesTerm", pick(appraisalChoices[2])),
                        DBParam("Testday", today.addDays(-between(5, 700))), DBParam("Tesmark", mark),
                        DBParam("Tesgrade", grade), DBParam("Tesman", pick(approvers))});
        }
    }
    // Training draws continue after the rewards and appraisals, so any change in the draws above
    // shifts every training row as well.
    AddTraining(db, employees, rng);
    transaction.Commit();
}

// Writes three training organisations and four courses, then one training record for about 30 in
// 100 employees. Course i lasts 8 × (i + 1) hours and costs 500 × (i + 1), so the fourth course
// has 32 hours and costs 2000.
void THrSampleData::AddTraining(TDatabase& db, const QList<int>& employees, std::mt19937& rng)
{
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const QStringList organs{QStringLiteral("市安全生产培训中心"), QStringLiteral("财经学院继续教育部"),
                             QStringLiteral("企业管理咨询公司")};
    const QStringList organTypes{QStringLiteral("政府机构"), QStringLiteral("高校"), QStringLiteral("咨询公司")};
    // Organisations and their types are paired by index; each gets a phone number made of 010-6
    // and seven random digits.
    for (int i = 0; i < organs.size(); ++i)
        db.ExecSql(QStringLiteral("insert into TrainOrgans(OrganId, Organization, Organtype, Tel) values "
                                  "(:Id, :Name, :Type, :Tel)"),
                   {DBParam("Id", db.NewId(QStringLiteral("TrainOrgans"), 1, QStringLiteral("OrganId"))),
                    DBParam("Name", organs[i]), DBParam("Type", organTypes[i]),
                    DBParam("Tel", QStringLiteral("010-6%1").arg(between(1000000, 9999999)))});
    const QStringList courses{QStringLiteral("安全生产"), QStringLiteral("财务基础"), QStringLiteral("领导力提升"),
                              QStringLiteral("新员工入职培训")};
    const QStringList courseTypes{QStringLiteral("安全"), QStringLiteral("财务"), QStringLiteral("管理"),
                                  QStringLiteral("入职")};
    for (int i = 0; i < courses.size(); ++i)
        db.ExecSql(QStringLiteral("insert into TrainCourses(CourseId, CourseName, CourseType, CourseHours, "
                                  "CourseFund) values (:Id, :Name, :Type, :Hours, :Fund)"),
                   {DBParam("Id", db.NewId(QStringLiteral("TrainCourses"), 1, QStringLiteral("CourseId"))),
                    DBParam("Name", courses[i]), DBParam("Type", courseTypes[i]), DBParam("Hours", 8 * (i + 1)),
                    DBParam("Fund", 500.0 * (i + 1))});
    const QDate today = QDate::currentDate();
    for (int emp : employees) {
        if (between(0, 99) >= 30)
            continue;
        // The department name comes from the department whose code is the person's DutyDeptId;
        // when no such row exists, the record's department stays empty.
        QSqlQuery dept = db.OpenQuery(QStringLiteral("select d.Name from empjoin j, department d where "
                                                     "j.DutyDeptId=d.Code and j.EmpId=:Id"),
                                      {DBParam("Id", emp)});
        const int course = between(0, int(courses.size()) - 1);
        const int point = between(55, 100);
        // The organisation index is the course index modulo three, so course 3 goes to
        // organisation 0. Points are stored as double, with grade 优秀 from 85, 合格 from 60, and 不合格
        // below that.
        db.ExecSql(QStringLiteral("insert into Trains(TrnId, TrnEmpid, TrnEmpdept, TrnCourse, TrnOrgan, TrnPoint, "
                                  "TrnGrade, TrnLogdate) values (:Id, :Emp, :Dept, :Course, :Organ, :Point, :Grade, "
                                  ":Day)"),
                   {DBParam("Id", db.NewId(QStringLiteral("Trains"), 1, QStringLiteral("TrnId"))), DBParam("Emp", emp),
                    DBParam("Dept", dept.next() ? dept.value(0).toString() : QString()),
                    DBParam("Course", courses[course]), DBParam("Organ", organs[course % organs.size()]),
                    DBParam("Point", double(point)),
                    DBParam("Grade", point >= 85   ? QStringLiteral("优秀")
                                     : point >= 60 ? QStringLiteral("合格")
                                                   : QStringLiteral("不合格")),
                    DBParam("Day", today.addDays(-between(1, 600)))});
    }
}

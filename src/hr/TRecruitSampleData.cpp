/*
 * Adds five recruitment jobs and a given number of applicants to a sample database, inside one
 * transaction committed at the end. Each applicant becomes an employee row with no employment row,
 * which makes the person an applicant, and gets one or two Zpapply rows pointing at the new jobs.
 * A generator seeded by the caller drives every random value, and dates count back from the
 * current day.
 */
#include "hr/TRecruitSampleData.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "personnel/TSampleData.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QImage>
#include <random>

namespace {

// Builds a 90 by 120 JPEG at quality 85: a pale colour of the given hue with a dark 30 by 40
// block. Returns the encoded bytes.
QByteArray Photo(int hue)
{
    QImage image(90, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 50, 235));
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 60; ++x)
            image.setPixelColor(x, y, QColor(90, 100, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

} // namespace

void TRecruitSampleData::Generate(TDatabase& db, quint32 seed, int applicants)
{
    std::mt19937 rng(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const QDate today = QDate::currentDate();
    TTransaction transaction(db);

    struct Job
    {
        const char *name, *requirement, *way, *dept;
        int amount;
    };
    // Each job is confirmed 20 to 90 days ago, opens three days later and closes 60 days after
    // confirmation. jobIds keeps the new ids in the order of this table.
    const Job jobs[] = {{"软件工程师", "计算机相关专业本科以上, 两年以上开发经验", "网络招聘", "研发部", 3},
                        {"会计", "财会专业, 持会计从业资格证", "人才市场", "财务部", 1},
                        {"销售代表", "大专以上, 善于沟通", "校园招聘", "市场部", 5},
                        {"行政助理", "熟悉办公软件", "内部推荐", "总经理办公室", 1},
                        {"司机", "持B照, 五年以上驾龄", "社会招聘", "后勤保障部", 2}};
    QList<int> jobIds;
    for (const Job& j : jobs) {
        const int id = db.NewId(QStringLiteral("Zpjobs"));
        const QDate confirmed = today.addDays(-between(20, 90));
        db.ExecSql(QStringLiteral("insert into Zpjobs(Id, JobName, Requirement, InviteWay, ForDept, Amount, "
                                  "Confirmday, Beginday, Enday) values (:Id, :JobName, :Requirement, :InviteWay, "
                                  ":ForDept, :Amount, :Confirmday, :Beginday, :Enday)"),
                   {DBParam("Id", id), DBParam("JobName", QString::fromUtf8(j.name)),
                    DBParam("Requirement", QString::fromUtf8(j.requirement)),
                    DBParam("InviteWay", QString::fromUtf8(j.way)), DBParam("ForDept", QString::fromUtf8(j.dept)),
                    DBParam("Amount", j.amount), DBParam("Confirmday", confirmed),
                    DBParam("Beginday", confirmed.addDays(3)), DBParam("Enday", confirmed.addDays(60))});
        jobIds << id;
    }

    const char* const surnames[] = {"林", "郑", "何", "罗", "梁", "宋", "唐", "许", "韩", "冯"};
    const char* const givens[] = {"晓明", "雨婷", "志强", "佳怡", "俊杰", "思琪", "浩然", "欣悦", "子涵", "文博"};
    const char* const interviewers[] = {"人事经理", "部门经理", "总经理"};
    const char* const results[] = {"表现良好, 建议录用", "专业基础扎实", "沟通能力一般", "待复试"};
    for (int n = 0; n < applicants; ++n) {
        // Every applicant gets a fresh employee id with RowVer 0. The birth day stops at 28 so
        // every month gives a valid date, and the age by year lies between 21 and 40.
        const int id = db.NewId(QStringLiteral("employee"));
        const bool male = between(0, 1) == 0;
        const QString name = QString::fromUtf8(surnames[between(0, 9)]) + QString::fromUtf8(givens[between(0, 9)]);
        const QDate birthday(today.year() - between(21, 40), between(1, 12), between(1, 28));
        db.ExecSql(QStringLiteral("insert into employee(Id, RowVer, Name, Sex, Birthday, Native, IdCode, Tel, "
                                  "Diploma) values (:Id, 0, :Name, :Sex, :Birthday, :Native, :IdCode, :Tel, :Diploma)"),
                   {DBParam("Id", id), DBParam("Name", name),
                    DBParam("Sex", male ? QStringLiteral("男") : QStringLiteral("女")), DBParam("Birthday", birthday),
                    DBParam("Native", QStringLiteral("北京")),
                    DBParam("IdCode", TSampleData::IdentityNumber(QStringLiteral("110101"), birthday, id, male)),
                    DBParam("Tel", QStringLiteral("139%1").arg(between(10000000, 99999999))),
                    DBParam("Diploma", between(0, 1) ? QStringLiteral("本科") : QStringLiteral("大专"))});
        // Every third applicant (n = 0, 3, 6 and so on) has a photo, which is 8 of the default 24;
        // the photo bytes go in a parameter list apart from the others.
        if (n % 3 == 0)
            db.ExecSql(QStringLiteral("insert into photo(EmpId, Ext, Photo) values (:EmpId, :Ext, :Photo)"),
                       {DBParam("EmpId", id), DBParam("Ext", QStringLiteral(".jpg"))},
                       {TxDBParameter{QStringLiteral("Photo"), Photo(between(0, 359))}});
        // Every fifth applicant (n = 0, 5, 10, 15, 20) has two applications. The second takes the
        // next job in jobIds, wrapping from the last to the first, so with five jobs the two
        // always differ.
        const int applications = n % 5 == 0 ? 2 : 1;
        const int firstJob = between(0, int(jobIds.size()) - 1);
        for (int a = 0; a < applications; ++a) {
            const QDate faceday = today.addDays(-between(1, 30));
            db.ExecSql(QStringLiteral("insert into Zpapply(Id, RowVer, EmpId, JobId, Faceday, Faceman, FaceResult) "
                                      "values (:Id, 0, :EmpId, :JobId, :Faceday, :Faceman, :FaceResult)"),
                       {DBParam("Id", db.NewId(QStringLiteral("Zpapply"))), DBParam("EmpId", id),
                        DBParam("JobId", jobIds.at((firstJob + a) % jobIds.size())), DBParam("Faceday", faceday),
                        DBParam("Faceman", QString::fromUtf8(interviewers[between(0, 2)])),
                        DBParam("FaceResult", QString::fromUtf8(results[between(0, 3)]))});
        }
    }
    transaction.Commit();
}

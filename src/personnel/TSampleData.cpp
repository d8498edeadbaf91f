/*
 * Fills the personnel database with reproducible invented data: the department tree when that
 * table is empty, then employees with their join records and some photos, and optionally a later
 * history for some of them. Generate draws every value from one Mersenne Twister seeded by
 * Options::seed. It collects the leaf departments that every hire and every move is placed in, and
 * hands the list of hires to AddHistory. AddHistory uses a second stream, so the employees come
 * out the same with or without history. All inserts run inside one TTransaction, and Commit is
 * reached only at the end of Generate. The word tables below are sampled uniformly by index, so a
 * repeated entry raises that value's share.
 */
#include "personnel/TSampleData.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"

#include <QBuffer>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <random>

namespace {

// Compound surnames such as 欧阳 are single entries, so a drawn surname is one or two characters
// long.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐",   "孙",   "马",
                                 "朱", "胡", "郭", "何", "林", "高", "罗", "郑", "梁", "谢", "宋",   "唐",   "许",
                                 "韩", "冯", "邓", "曹", "彭", "曾", "萧", "田", "董", "潘", "袁",   "蔡",   "蒋",
                                 "余", "于", "杜", "叶", "程", "魏", "苏", "吕", "丁", "任", "卢",   "姚",   "沈",
                                 "钟", "姜", "崔", "谭", "陆", "范", "汪", "廖", "石", "金", "韦",   "贾",   "夏",
                                 "付", "方", "邹", "熊", "白", "孟", "秦", "邱", "侯", "江", "欧阳", "司马", "诸葛"};
// Given-name characters for men; a name takes one or two of them from the table that matches the
// drawn sex.
const char* const kMaleChars[] = {"伟", "强", "磊", "军", "勇", "杰", "涛", "斌", "超", "明", "刚", "平", "辉", "鹏",
                                  "华", "飞", "鑫", "波", "宇", "浩", "凯", "健", "俊", "帆", "帅", "旭", "宁", "龙",
                                  "林", "洋", "建", "国", "志", "文", "海", "东", "振", "博", "晨", "峰"};
const char* const kFemaleChars[] = {"芳", "娜", "敏", "静", "丽", "艳", "娟", "霞", "燕", "玲", "婷", "雪", "慧", "莹",
                                    "倩", "洁", "琳", "颖", "萍", "红", "梅", "晶", "欣", "悦", "佳", "琴", "云", "兰",
                                    "瑶", "楠", "秀", "英", "华", "丹", "月", "春", "凤", "雅", "怡", "宁"};
const char* const kFolks[] = {"汉族", "壮族", "回族", "满族", "维吾尔族", "苗族", "彝族", "土家族", "藏族", "蒙古族"};
// 本科 fills three of the nine slots, so a third of the employees get it. 初中 alone marks a
// non-graduate, who gets no school, specialty or graduation date.
const char* const kDiplomas[] = {"初中", "高中", "中专", "大专", "本科", "本科", "本科", "硕士研究生", "博士研究生"};
// Repeated entries act as weights: 群众 takes three of the six slots, so half of the draws.
const char* const kParties[] = {"群众", "群众", "群众", "中共党员", "共青团员", "民主党派"};
// Two of the eight titles are empty strings, so a quarter of the employees get no job title.
const char* const kTitles[] = {"", "", "助理工程师", "工程师", "高级工程师", "会计师", "经济师", "助理经济师"};
// 职员 fills four of the eleven slots. The same table supplies both the post at hiring and every
// later post move.
const char* const kDuties[] = {"职员",   "职员", "职员",   "职员",   "主管", "组长",
                               "工程师", "经理", "副经理", "技术员", "文员"};
const char* const kMoveReasons[] = {"工作需要", "个人申请", "岗位轮换", "晋升", "组织调配"};
// 年假 takes two of the eight slots, a quarter of all leaves.
const char* const kLeaves[] = {"年假", "年假", "事假", "病假", "婚假", "产假", "探亲假", "调休"};
// 辞职 takes two of the five slots, two fifths of all departures.
const char* const kDimissionTypes[] = {"辞职", "辞职", "辞退", "合同期满", "退休"};
// 合同制 takes three of the six slots, half of the draws.
const char* const kTypes[] = {"合同制", "合同制", "合同制", "劳务派遣", "临时工", "正式工"};
const char* const kFrom[] = {"社会招聘", "校园招聘", "内部推荐", "人才市场", "网络招聘"};
// Paired with kRegions by index; both hold 22 entries. One placeIndex picks the birthplace, native
// place, hukou and the region prefix of the identity number, so the two tables must keep the same
// order and length.
const char* const kPlaces[] = {"北京市",       "上海市",       "天津市",       "重庆市",           "河北省石家庄市",
                               "山西省太原市", "辽宁省沈阳市", "吉林省长春市", "黑龙江省哈尔滨市", "江苏省南京市",
                               "浙江省杭州市", "安徽省合肥市", "福建省福州市", "江西省南昌市",     "山东省济南市",
                               "河南省郑州市", "湖北省武汉市", "湖南省长沙市", "广东省广州市",     "四川省成都市",
                               "陕西省西安市", "云南省昆明市"};
// Six-character prefixes that IdentityNumber puts before the birthday. Its checksum loop reads
// each of the first 17 characters as a digit, so every entry must stay six decimal digits.
const char* const kRegions[] = {"110101", "310101", "120101", "500101", "130102", "140105", "210102", "220102",
                                "230102", "320102", "330102", "340102", "350102", "360102", "370102", "410102",
                                "420102", "430102", "440103", "510104", "610102", "530102"};
const char* const kBloodtypes[] = {"A型", "B型", "O型", "AB型"};
const char* const kSchools[] = {"北京大学",         "清华大学",     "复旦大学",  "浙江大学", "武汉大学",
                                "中山大学",         "四川大学",     "南京大学",  "山东大学", "吉林大学",
                                "本市职业技术学院", "本市第一中学", "市财经学校"};
const char* const kSpecialties[] = {"计算机科学与技术", "会计学",     "机械设计制造及其自动化", "市场营销", "工商管理",
                                    "电子信息工程",     "汉语言文学", "人力资源管理",           "化学工程", "英语"};

// Departments: code, name. Two characters per level.
const char* const kDepartments[][2] = {
    {"01", "总经理办公室"}, {"02", "人力资源部"}, {"0200", "招聘组"}, {"0201", "培训组"},   {"03", "财务部"},
    {"0300", "会计组"},     {"0301", "出纳组"},   {"04", "生产部"},   {"0400", "一车间"},   {"040000", "甲班"},
    {"040001", "乙班"},     {"0401", "二车间"},   {"040100", "甲班"}, {"040101", "乙班"},   {"0402", "质检科"},
    {"05", "销售部"},       {"0500", "华东区"},   {"0501", "华南区"}, {"0502", "华北区"},   {"06", "技术研发部"},
    {"0600", "软件组"},     {"0601", "硬件组"},   {"0602", "测试组"}, {"07", "后勤保障部"}, {"0700", "行政科"},
    {"0701", "车队"},
};

// Draws an index uniformly from 0 to N-1 and converts that UTF-8 entry. Each call consumes one
// draw from rng, so adding or removing a Pick shifts every later value for the same seed.
template <typename T, size_t N> QString Pick(std::mt19937& rng, const T (&list)[N])
{
    return QString::fromUtf8(list[std::uniform_int_distribution<size_t>(0, N - 1)(rng)]);
}

// Paints a 90 by 120 placeholder portrait: a background hue between 180 and 230 at fixed
// saturation and value, then a head and shoulders in a colour chosen by sex, then the name's first
// character. It encodes the image as JPEG at quality 85 and returns the bytes. It takes one draw
// from rng, so whether a photo is made changes every later value of the stream.
QByteArray Photo(const QString& name, bool male, std::mt19937& rng)
{
    QImage image(90, 120, QImage::Format_RGB32);
    const QColor background = QColor::fromHsv(std::uniform_int_distribution<int>(180, 230)(rng), 60, 235);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(male ? QColor(70, 90, 120) : QColor(140, 70, 90));
    p.drawEllipse(QRectF(27, 22, 36, 42));             // head
    // The rectangle reaches down to 130, past the 120-pixel image, so only its upper part with the
    // rounded top corners shows.
    p.drawRoundedRect(QRectF(12, 70, 66, 60), 28, 28); // shoulders
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(20);
    p.setFont(f);
    // Only the first character is drawn, 20 pixels high, centred in a band over the shoulders; for
    // a compound surname that is its first character alone.
    p.drawText(QRectF(0, 86, 90, 30), Qt::AlignCenter, name.left(1));
    p.end();
    QByteArray bytes;
    // QBuffer writes the encoded JPEG straight into bytes, so no file is involved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

} // namespace

// Builds 17 characters from the region, the birthday as yyyyMMdd and a three-digit order whose
// lowest bit gives the sex, then appends one check character. The region must be six digits, or
// the checksum loop reads beyond the body or over non-digits.
QString TSampleData::IdentityNumber(const QString& region, const QDate& birthday, int serial, bool male)
{
    // The order is odd for men and even for women. Serial 7 gives 14 + 1 = 15 ("015") for a man
    // and 14 ("014") for a woman. Taking serial % 500 keeps the order at most 499*2+1 = 999, so
    // three digits.
    int order = (serial % 500) * 2 + (male ? 1 : 0);
    // For a non-negative serial, only a woman whose serial is a multiple of 500 reaches 0 here.
    // She is moved to 2, which keeps the even parity and avoids "000".
    if (order < 1)
        order += 2;
    const QString body = region + birthday.toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral("%1").arg(order % 1000, 3, 10, QLatin1Char('0'));
    // Each of the 17 digits is multiplied by its weight; the sum modulo 11 then indexes one of the
    // eleven characters in checks.
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (body.at(i).unicode() - '0') * weights[i];
    return body + QLatin1Char(checks[sum % 11]);
}

// The order of the steps matters. Departments come first, so the leaf list exists before anyone is
// placed. Then each iteration writes one employee, a join record and maybe a photo. The history
// from the collected hires follows, and the commit comes last.
void TSampleData::Generate(TDatabase& db, const Options& options, const TCalcProgressEvent& progress)
{
    std::mt19937 rng(options.seed);
    // chance(p) is true with probability p, and between(low, high) includes both ends. Both draw
    // from the same rng as Pick, so every call advances the shared stream.
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };

    TTransaction transaction(db);
    QStringList leaves;
    {
        QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) from department"));
        // Departments are inserted only when the count query returns a row holding zero. Existing
        // departments, whatever their codes, are kept and used as they are.
        const bool empty = q.next() && q.value(0).toInt() == 0;
        q.finish();
        if (empty)
            for (const auto& d : kDepartments)
                db.ExecSql(QStringLiteral("insert into department(Code,Name,[Note])values(:Code,:Name,:Note)"),
                           {DBParam("Code", QString::fromLatin1(d[0])), DBParam("Name", QString::fromUtf8(d[1])),
                            DBParam("Note", QVariant(QMetaType(QMetaType::QString)))});
        QSqlQuery codes = db.OpenQuery(QStringLiteral("select Code from department order by Code"));
        QStringList all;
        while (codes.next())
            all << codes.value(0).toString();
        // A leaf is a code that no longer code starts with: of "04", "0400", "040000" and "0402",
        // only "040000" and "0402" qualify. leaves keeps the query's code order, so the same
        // department table and seed give the same placements.
        for (const QString& code : all) {
            const bool hasChild = std::any_of(all.cbegin(), all.cend(), [&](const QString& other) {
                return other.size() > code.size() && other.startsWith(code);
            });
            if (!hasChild)
                leaves << code;
        }
    }

    // One NewId call covers the whole count (at least one), and the loop numbers employees first,
    // first+1 and so on. The key also feeds the identity serial, Code and BankId.
    const int first = db.NewId(QStringLiteral("employee"), qMax(options.employees, 1));
    const QDate today = QDate::currentDate();
    QList<THired> hired;
    for (int n = 0; n < options.employees; ++n) {
        const int id = first + n;
        // 55% are men. The sex selects the given-name table, the height range, the photo colour
        // and the parity of the identity order.
        const bool male = chance(0.55);
        QString name = Pick(rng, kSurnames) + (male ? Pick(rng, kMaleChars) : Pick(rng, kFemaleChars));
        // Six in ten get a second given character, redrawn while the name already ends with it, so
        // the two given characters always differ.
        if (chance(0.6)) {
            QString second;
            do
                second = male ? Pick(rng, kMaleChars) : Pick(rng, kFemaleChars);
            while (name.endsWith(second));
            name += second;
        }
        // The birth year lies 20 to 60 calendar years back. Days stop at 28, so any month gives a
        // valid date.
        const QDate birthday(between(today.year() - 60, today.year() - 20), between(1, 12), between(1, 28));
        const int placeIndex = between(0, int(std::size(kPlaces)) - 1);
        const QString diploma = Pick(rng, kDiplomas);
        const bool graduate = diploma != QLatin1String("初中");
        // Graduation is 1 July of a year 18 to 25 years after birth; a non-graduate gets an
        // invalid QDate, which is later bound as null.
        const QDate graduated = graduate ? QDate(birthday.year() + between(18, 25), 7, 1) : QDate();
        // The join year is 20 to 40 years after birth, capped at this year. A capped year can
        // still combine with a month and day after today. Someone born 30 years ago who draws +40
        // gets this year, and a later month makes the next step replace the date with one 1 to 300
        // days before today.
        const QDate joined(qMin(today.year(), birthday.year() + between(20, 40)), between(1, 12), between(1, 28));
        const QDate join = joined > today ? today.addDays(-between(1, 300)) : joined;
        // The parameters form a braced list, whose elements are evaluated left to right, so the
        // draws inside it happen in a fixed order for a given seed. The marital draw happens only
        // for people more than 28 calendar years old, because && stops before chance(). A diploma
        // containing 研究生 gives 硕士, 本科 gives 学士, and any other diploma gives an empty degree. Tel
        // is 1, then two digits from 30 to 89, then eight digits: eleven in all.
        db.ExecSql(QStringLiteral("insert into employee(Id, Name, Sex, Birthday, BirthPlace, Native, Hukou, Address, "
                                  "IsMry, Stature, Bloodtype, Folk, Diploma, Degree, Party, JobTitle, IdCode, Tel, "
                                  "School, GraduateDate, Specialty) values (:Id, :Name, :Sex, :Birthday, :BirthPlace, "
                                  ":Native, :Hukou, :Address, :IsMry, :Stature, :Bloodtype, :Folk, :Diploma, :Degree, "
                                  ":Party, :JobTitle, :IdCode, :Tel, :School, :GraduateDate, :Specialty)"),
                   {DBParam("Id", id),
                    DBParam("Name", name),
                    DBParam("Sex", male ? QStringLiteral("男") : QStringLiteral("女")),
                    DBParam("Birthday", birthday),
                    DBParam("BirthPlace", QString::fromUtf8(kPlaces[placeIndex])),
                    DBParam("Native", QString::fromUtf8(kPlaces[placeIndex])),
                    DBParam("Hukou", QString::fromUtf8(kPlaces[placeIndex]) + QStringLiteral("某区某街道")),
                    DBParam("Address", Pick(rng, kPlaces) + QStringLiteral("某路%1号").arg(between(1, 999))),
                    DBParam("IsMry", today.year() - birthday.year() > 28 && chance(0.8) ? QStringLiteral("已婚")
                                                                                        : QStringLiteral("未婚")),
                    DBParam("Stature", male ? between(160, 188) : between(150, 175)),
                    DBParam("Bloodtype", Pick(rng, kBloodtypes)),
                    DBParam("Folk", chance(0.9) ? QStringLiteral("汉族") : Pick(rng, kFolks)),
                    DBParam("Diploma", diploma),
                    DBParam("Degree", diploma.contains(QStringLiteral("研究生")) ? QStringLiteral("硕士")
                                      : diploma == QLatin1String("本科")         ? QStringLiteral("学士")
                                                                                 : QString()),
                    DBParam("Party", Pick(rng, kParties)),
                    DBParam("JobTitle", Pick(rng, kTitles)),
                    DBParam("IdCode", IdentityNumber(QString::fromLatin1(kRegions[placeIndex]), birthday, id, male)),
                    DBParam("Tel", QStringLiteral("1%1%2").arg(between(30, 89)).arg(between(10000000, 99999999))),
                    DBParam("School", graduate ? Pick(rng, kSchools) : QString()),
                    DBParam("GraduateDate", graduate ? QVariant(graduated) : QVariant(QMetaType(QMetaType::QDate))),
                    DBParam("Specialty", graduate ? Pick(rng, kSpecialties) : QString())});
        // Each employee goes to a leaf department drawn uniformly from leaves.
        const QString dept = leaves.at(between(0, int(leaves.size()) - 1));
        const QString duty = Pick(rng, kDuties);
        // Code is the key padded to six digits (7 gives "000007"), and BankId is 6222 followed by
        // the key in twelve digits. JoinDate and Dutydate both start at the join date; AddHistory
        // moves Dutydate on for employees who get post moves.
        db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, BankId, JoinDate, EmployType, ComeFrom, Dutydate, "
                                  "DutyDeptId, DutyName) values (:EmpId, :Code, :BankId, :JoinDate, :EmployType, "
                                  ":ComeFrom, :Dutydate, :DutyDeptId, :DutyName)"),
                   {DBParam("EmpId", id), DBParam("Code", QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))),
                    DBParam("BankId", QStringLiteral("6222%1").arg(id, 12, 10, QLatin1Char('0'))),
                    DBParam("JoinDate", join), DBParam("EmployType", Pick(rng, kTypes)),
                    DBParam("ComeFrom", Pick(rng, kFrom)), DBParam("Dutydate", join), DBParam("DutyDeptId", dept),
                    DBParam("DutyName", duty)});
        // The hire is remembered with its department and post, so AddHistory can fill each move's
        // old side and each departure's department.
        hired.append({id, join, dept, duty});
        // With photoEvery 10, employees 0, 10, 20 and so on get a photo, 20 of the default 200.
        // The photo bytes travel in the separate parameter list, apart from the DBParam values.
        if (options.photoEvery > 0 && n % options.photoEvery == 0)
            db.ExecSql(QStringLiteral("insert into photo(EmpId, Ext, Photo) values (:EmpId, :Ext, :Photo)"),
                       {DBParam("EmpId", id), DBParam("Ext", QStringLiteral(".jpg"))},
                       {TxDBParameter{QStringLiteral("Photo"), Photo(name, male, rng)}});
        // Progress goes out as (total, done) after the first employee, after each thousandth and
        // after the last, so a run of 200 reports twice: (200, 1) and (200, 200).
        if (progress && (n % 1000 == 0 || n + 1 == options.employees))
            progress(options.employees, n + 1);
    }
    // The history runs after every employee is written, and it uses its own stream, so turning it
    // on leaves the employees' values unchanged.
    if (options.history)
        AddHistory(db, hired, leaves, options.seed);
    transaction.Commit();
}

// For some of the hired, adds post moves that also rewrite the current post in empjoin, then
// vacations, then departures with a possible return. Dates are drawn forward from the join date or
// from the last event, so each person's moves and departures stay in order.
void TSampleData::AddHistory(TDatabase& db, const QList<THired>& hired, const QStringList& leaves, quint32 seed)
{
    // A stream of its own, so that the people stay the same with or without their history.
    std::mt19937 rng(seed + 7919);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const QDate today = QDate::currentDate();
    // Returns a day 1 to N days after from, where N is the number of days left until today,
    // clamped between 1 and 3000. A start 10 days ago gives a day up to today; a start today or
    // later gives the day after it.
    auto dateAfter = [&](const QDate& from) {
        const qint64 span = qMax<qint64>(from.daysTo(today), 1);
        return from.addDays(between(1, int(qMin<qint64>(span, 3000))));
    };

    QHash<QString, QString> names;
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Code, Name from department"));
    while (q.next())
        names.insert(q.value(0).toString(), q.value(1).toString());
    // Turns a code into the names of its levels. A top-level code gives the bare name. "040001"
    // gives a leading backslash followed by \生产部\一车间\乙班, taking each two-character prefix found in
    // the table and skipping any that is missing.
    auto path = [&names](const QString& code) {
        if (code.size() <= 2)
            return names.value(code);
        QString p = QStringLiteral("\\");
        for (int k = 2; k <= code.size(); k += 2)
            if (names.contains(code.left(k)))
                p += QLatin1Char('\\') + names.value(code.left(k));
        return p;
    };
    // The approver of every move, vacation, departure and return is drawn from these three.
    const QString approvers[] = {QStringLiteral("总经理"), QStringLiteral("副总经理"), QStringLiteral("人事部经理")};

    // Within one person the order is moves, then vacations, then departures. The departure dates
    // follow since, which the moves have already advanced.
    for (const THired& person : hired) {
        QString dept = person.dept;
        QString duty = person.duty;
        QDate since = person.joined;
        // Post moves, each after the last.
        for (int moves = chance(0.3) ? between(1, 2) : 0; moves > 0 && since < today.addDays(-2); --moves) {
            const QDate date = dateAfter(since);
            const QString toDept = leaves.at(between(0, int(leaves.size()) - 1));
            const QString toDuty = Pick(rng, kDuties);
            // Each postmove row takes its own key from NewId. It records the old and new
            // department with their name paths, the old and new post, an approver and a reason,
            // and leaves the note empty.
            db.ExecSql(
                QStringLiteral("insert into postmove(Id, EmpId, MoveDate, DeptId1, DeptName1, DeptId2, DeptName2, "
                               "Duty1, Duty2, Sanctionman, MoveReason, MoveNote) values (:Id, :EmpId, :MoveDate, "
                               ":DeptId1, :DeptName1, :DeptId2, :DeptName2, :Duty1, :Duty2, :Sanctionman, "
                               ":MoveReason, :MoveNote)"),
                {DBParam("Id", db.NewId(QStringLiteral("postmove"))), DBParam("EmpId", person.id),
                 DBParam("MoveDate", date), DBParam("DeptId1", dept), DBParam("DeptName1", path(dept)),
                 DBParam("DeptId2", toDept), DBParam("DeptName2", path(toDept)), DBParam("Duty1", duty),
                 DBParam("Duty2", toDuty), DBParam("Sanctionman", approvers[between(0, 2)]),
                 DBParam("MoveReason", Pick(rng, kMoveReasons)), DBParam("MoveNote", QString())});
            // The new department, post and date become the starting point of the next move and of
            // any departure.
            dept = toDept;
            duty = toDuty;
            since = date;
            // empjoin holds only the current post, so it is overwritten with the latest move's
            // department, post and date.
            db.ExecSql(QStringLiteral("update empjoin set DutyDeptId=:DeptId, DutyName=:DutyName, Dutydate=:DutyDate "
                                      "where EmpId=:EmpId"),
                       {DBParam("DeptId", dept), DBParam("DutyName", duty), DBParam("DutyDate", date),
                        DBParam("EmpId", person.id)});
        }
        // Vacations.
        for (int count = chance(0.35) ? between(1, 3) : 0; count > 0; --count) {
            const QDate begin = dateAfter(person.joined);
            // A leave lasts 0 to 14 days past its start, and it is applied for 1 to 10 days before
            // it begins.
            const QDate end = begin.addDays(between(0, 14));
            // Termdate is filled with the end date only when the end lies before today; a leave
            // still running or still ahead keeps a null Termdate.
            db.ExecSql(QStringLiteral("insert into vacation(Id, EmpId, Appdate, Typ, Bgndate, Endate, Sanctionman, "
                                      "Remarks, Termdate) values (:Id, :EmpId, :Appdate, :Typ, :Bgndate, :Endate, "
                                      ":Sanctionman, :Remarks, :Termdate)"),
                       {DBParam("Id", db.NewId(QStringLiteral("vacation"))), DBParam("EmpId", person.id),
                        DBParam("Appdate", begin.addDays(-between(1, 10))), DBParam("Typ", Pick(rng, kLeaves)),
                        DBParam("Bgndate", begin), DBParam("Endate", end),
                        DBParam("Sanctionman", approvers[between(0, 2)]), DBParam("Remarks", QString()),
                        DBParam("Termdate", end < today ? QVariant(end) : QVariant(QMetaType(QMetaType::QDate)))});
        }
        // Some leave; a third of them come back, and a few of those leave again.
        int dimissions = chance(0.08) ? 1 : 0;
        // There are at most two departures. After the first, the person may return and then, with
        // a 30% chance, leave again; in that second round the check on round > 0 always ends the
        // loop. Every departure needs since to be more than two days before today.
        for (int round = 0; dimissions > 0 && since < today.addDays(-2); ++round) {
            const QDate left = dateAfter(since);
            // The empjout key is taken first because the employee row and any empback row refer to
            // it.
            const int jout = db.NewId(QStringLiteral("empjout"));
            // OutDutyDate is the original join date, while OutDeptId and OutDuty are the post held
            // after any moves.
            db.ExecSql(
                QStringLiteral("insert into empjout(Id, EmpId, OutDutyDate, OutDeptId, OutDuty, Disdate, Distype, "
                               "Disman, Dismarks) values (:Id, :EmpId, :OutDutyDate, :OutDeptId, :OutDuty, "
                               ":Disdate, :Distype, :Disman, :Dismarks)"),
                {DBParam("Id", jout), DBParam("EmpId", person.id), DBParam("OutDutyDate", person.joined),
                 DBParam("OutDeptId", dept), DBParam("OutDuty", duty), DBParam("Disdate", left),
                 DBParam("Distype", Pick(rng, kDimissionTypes)), DBParam("Disman", approvers[between(0, 2)]),
                 DBParam("Dismarks", QString())});
            // A set JoutId marks the person as out; a return clears it again.
            db.ExecSql(QStringLiteral("update employee set JoutId=:JoutId where Id=:Id"),
                       {DBParam("JoutId", jout), DBParam("Id", person.id)});
            since = left;
            // Only after the first departure, with a 35% chance and a departure more than two days
            // back, does the person return. Because || stops at round > 0, chance is drawn only in
            // round 0.
            if (round > 0 || !chance(0.35) || since >= today.addDays(-2))
                break;
            // The person returns to the department and post held when leaving, on a day after the
            // departure.
            const QDate back = dateAfter(since);
            db.ExecSql(QStringLiteral("insert into empback(JoutId, Backdate, BackDeptId, BackDuty, Backman, Backmarks) "
                                      "values (:JoutId, :Backdate, :BackDeptId, :BackDuty, :Backman, :Backmarks)"),
                       {DBParam("JoutId", jout), DBParam("Backdate", back), DBParam("BackDeptId", dept),
                        DBParam("BackDuty", duty), DBParam("Backman", approvers[between(0, 2)]),
                        DBParam("Backmarks", QString())});
            db.ExecSql(QStringLiteral("update employee set JoutId=null where Id=:Id"), {DBParam("Id", person.id)});
            since = back;
            // A second departure, dated after the return, comes with a 30% chance; otherwise the
            // loop ends with the person back.
            dimissions = chance(0.3) ? 1 : 0;
        }
    }
}

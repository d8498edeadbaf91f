// The tables of the delivered database, as code: every table with its columns, key,
// indexes and the rows an empty database starts with. The schema builder creates from
// this list what a database lacks; the per-set salary tables (gz_accoutable<Id>) are not
// here, the payroll module creates them at run time.

#include "data/TSchema.h"

#include <QDate>

namespace {

using T = TColumnType;

TColumnDef col(const char* name, TColumnType type, int size = 0)
{
    TColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}

TColumnDef text(const char* name, int size) { return col(name, T::Text, size); }

// A key column: never null.
TColumnDef key(const char* name, TColumnType type = T::Integer, int size = 0)
{
    TColumnDef c = col(name, type, size);
    c.notNull = true;
    return c;
}

TTableDef table(const char* name, QList<TColumnDef> columns, QStringList primaryKey)
{
    TTableDef t;
    t.name = QString::fromLatin1(name);
    t.columns = std::move(columns);
    t.primaryKey = std::move(primaryKey);
    return t;
}

// Index names are built from the table and the columns ("ix_employee_Name",
// "ux_gz_month_YearX_MonthX"), which keeps them unique in the whole database.
void index(TTableDef& t, const QStringList& columns, bool unique = false)
{
    TIndexDef ix;
    ix.name = (unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + t.name + QLatin1Char('_')
        + columns.join(QLatin1Char('_'));
    ix.columns = columns;
    ix.unique = unique;
    t.indexes.append(ix);
}

void uniqueIndex(TTableDef& t, const QStringList& columns) { index(t, columns, true); }

// An empty text that is stored as '' rather than as null.
QVariant emptyText() { return QVariant(QString::fromUtf8("")); }

QVariant str(const char* utf8) { return QVariant(QString::fromUtf8(utf8)); }

// A pick list's choices as the lists store them: one per line.
QVariant lines(std::initializer_list<const char*> choices)
{
    QStringList out;
    for (const char* c : choices)
        out << QString::fromUtf8(c);
    return QVariant(out.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------------------------------
// Application shell

TTableDef OperatorTable()
{
    TTableDef t = table("operator",
                        {
                            key("LoginId", T::Text, 50),
                            text("Password", 255), // a salted argon2id hash
                            text("Name", 50),
                            text("Contact", 100),
                            text("Note", 255),
                            col("Rights", T::Memo),
                            col("Menus", T::Memo),
                        },
                        {"LoginId"});
    // The built-in administrator. It passes every right check whatever Rights holds;
    // the tokens of every right in the operator editor's order are stored anyway so
    // that the row reads the same as one the editor would write with all items checked.
    const int rights[] = {9,  10, 11, 13, 14, 22, 23, 39, 43, 42, 16, 17, 25, 26, 27,
                          28, 33, 29, 34, 30, 32, 31, 36, 35, 37, 38, 41, 40, 44, 45,
                          46, 47, 48, 0,  6,  10000, 100001, 10002, 10003, 10004, 10008, 10006, 10005, 10007};
    QString tokens;
    for (int r : rights)
        tokens += QStringLiteral(",%1,").arg(r);
    t.initialRows.append({
        {"LoginId", str("sa")},
        {"Password", emptyText()},
        {"Name", str("系统管理员")},
        {"Contact", emptyText()},
        {"Note", str("系统内置管理员,拥有所有权限")},
        {"Rights", QVariant(tokens)},
        {"Menus", emptyText()},
    });
    return t;
}

TTableDef LinkTable()
{
    // Id is given by the database when a row is inserted: the insert names no Id.
    return table("link",
                 {
                     key("Id"),
                     col("GroupId", T::Integer),
                     text("Title", 100),
                     text("lpFile", 255),
                     text("lpParameters", 255),
                     text("Note", 255),
                 },
                 {"Id"});
}

// ---------------------------------------------------------------------------------------
// Settings, pick lists, company profile

TInitialRow SettingRow(int keyId, const QVariant& vint, const QVariant& vstr, const QVariant& vbool)
{
    return {
        {"KeyId", keyId}, {"Vint", vint}, {"Vstr", vstr}, {"Vfloat", 0.0}, {"Vbool", vbool},
    };
}

TTableDef KeyValueTable()
{
    TTableDef t = table("keyvalue",
                        {
                            key("KeyId"),
                            col("Vint", T::Integer),
                            col("Vstr", T::Memo),
                            col("Vfloat", T::Float),
                            col("Vbool", T::Boolean),
                        },
                        {"KeyId"});
    // The rows are written the way the setters write them: a flag row carries only Vbool,
    // a text or integer row carries its value with Vbool true.
    t.initialRows.append(SettingRow(0, 0, emptyText(), false)); // feedback form at exit: off
    t.initialRows.append(SettingRow(1, 0, emptyText(), true));  // daily tip at start-up: on
    t.initialRows.append(SettingRow(2, 0, emptyText(), false)); // unused flag
    for (int k = 101; k <= 118; ++k)                            // captions of S1..S12, F1..F3, D1..D3
        t.initialRows.append(SettingRow(k, 0, emptyText(), true));
    t.initialRows.append(SettingRow(122, 30, emptyText(), true)); // contract reminder days
    t.initialRows.append(SettingRow(123, 30, emptyText(), true)); // certificate reminder days
    t.initialRows.append(SettingRow(124, 0, emptyText(), true));  // last salary account set shown
    return t;
}

TTableDef OptionsTable()
{
    TTableDef t = table("options",
                        {
                            key("Key"),
                            text("Label", 50),
                            col("List", T::Memo),
                        },
                        {"Key"});
    // The windows address the first sixteen lists by position ([Key] order) and the
    // appraisal lists by label; each row starts with a set of common choices.
    const QList<QPair<const char*, QVariant>> lists = {
        {"民族",
         lines({"汉族",     "蒙古族",   "回族",   "藏族",   "维吾尔族", "苗族",   "彝族",     "壮族",
                "布依族",   "朝鲜族",   "满族",   "侗族",   "瑶族",     "白族",   "土家族",   "哈尼族",
                "哈萨克族", "傣族",     "黎族",   "傈僳族", "佤族",     "畲族",   "高山族",   "拉祜族",
                "水族",     "东乡族",   "纳西族", "景颇族", "柯尔克孜族", "土族", "达斡尔族", "仫佬族",
                "羌族",     "布朗族",   "撒拉族", "毛南族", "仡佬族",   "锡伯族", "阿昌族",   "普米族",
                "塔吉克族", "怒族",     "乌孜别克族", "俄罗斯族", "鄂温克族", "德昂族", "保安族", "裕固族",
                "京族",     "塔塔尔族", "独龙族", "鄂伦春族", "赫哲族",  "门巴族", "珞巴族",   "基诺族"})},
        {"学历", lines({"小学", "初中", "高中", "中专", "大专", "本科", "硕士研究生", "博士研究生"})},
        {"职务", lines({"总经理", "副总经理", "部门经理", "部门副经理", "主管", "组长", "职员", "文员", "技术员"})},
        {"职称",
         lines({"无", "技术员", "助理工程师", "工程师", "高级工程师", "会计员", "助理会计师", "会计师",
                "高级会计师", "助理经济师", "经济师", "高级经济师"})},
        {"婚姻", lines({"未婚", "已婚", "离异", "丧偶"})},
        {"来源", lines({"社会招聘", "校园招聘", "人才市场", "网络招聘", "内部推荐", "猎头推荐", "其他"})},
        {"政治面貌", lines({"中共党员", "中共预备党员", "共青团员", "民主党派", "无党派人士", "群众"})},
        {"学位", lines({"无", "学士", "硕士", "博士"})},
        {"聘用方式", lines({"正式", "合同制", "试用", "临时", "实习", "兼职", "返聘", "劳务派遣"})},
        {"批准人", lines({"总经理", "副总经理", "人事部经理", "部门经理"})},
        {"调职原因", lines({"工作需要", "个人申请", "岗位轮换", "晋升", "降职", "组织调配"})},
        {"奖惩类型",
         lines({"嘉奖", "记功", "记大功", "通报表扬", "奖金", "警告", "记过", "记大过", "降级", "撤职", "留用察看",
                "通报批评", "罚款", "开除"})},
        {"考核类别", lines({"年度考核", "季度考核", "月度考核", "试用期考核", "晋升考核", "专项考核"})},
        {"离职类型", lines({"辞职", "辞退", "合同期满", "退休", "开除", "自动离职", "病故"})},
        {"离职原因",
         lines({"个人原因", "家庭原因", "薪酬待遇", "职业发展", "健康原因", "继续深造", "工作环境", "违反纪律"})},
        {"休假类型", lines({"年假", "事假", "病假", "婚假", "产假", "陪产假", "丧假", "探亲假", "工伤假", "调休"})},
        {"考核等级", lines({"优秀", "良好", "合格", "基本合格", "不合格"})},
        {"考核期间", lines({"第一季度", "第二季度", "第三季度", "第四季度", "上半年", "下半年", "全年"})},
    };
    int k = 0;
    for (const auto& [label, list] : lists)
        t.initialRows.append({{"Key", ++k}, {"Label", str(label)}, {"List", list}});
    return t;
}

TTableDef CompanyTable()
{
    TTableDef t = table("Company",
                        {
                            key("Id"),
                            text("CompanyName", 100),
                            text("Manager", 50),
                            text("Tel", 50),
                            text("Fax", 50),
                            text("Address", 200),
                            text("Zip", 20),
                            col("Profile", T::Memo),
                            col("UseCount", T::Integer),
                            col("Updated", T::Boolean),
                        },
                        {"Id"});
    // The single profile row, empty: start-up then asks for the company name.
    t.initialRows.append({
        {"Id", 0},
        {"CompanyName", emptyText()},
        {"Manager", emptyText()},
        {"Tel", emptyText()},
        {"Fax", emptyText()},
        {"Address", emptyText()},
        {"Zip", emptyText()},
        {"Profile", emptyText()},
        {"UseCount", 0},
        {"Updated", false},
    });
    return t;
}

// ---------------------------------------------------------------------------------------
// Personnel records

TTableDef DepartmentTable()
{
    // The code is the key; its two-character levels place the department in the tree.
    return table("department",
                 {
                     key("Code", T::Text, 50),
                     text("Name", 30),
                     text("Note", 50),
                 },
                 {"Code"});
}

TTableDef EmployeeTable()
{
    TTableDef t = table("employee",
                        {
                            key("Id"),
                            col("JoutId", T::Integer),
                            text("Name", 30),
                            text("NickName", 30),
                            text("Sex", 4),
                            text("BirthPlace", 50),
                            col("Birthday", T::Date),
                            text("Native", 40),
                            text("Hukou", 50),
                            text("Address", 50),
                            text("Milivice", 20),
                            text("IsMry", 4),
                            col("Stature", T::Integer),
                            text("Bloodtype", 10),
                            text("Religion", 20),
                            text("Folk", 20),
                            text("Diploma", 10),
                            text("Degree", 10),
                            text("Party", 20),
                            text("JobTitle", 20),
                            text("IdCode", 50),
                            text("Tel", 50),
                            text("School", 50),
                            col("GraduateDate", T::Date),
                            text("Specialty", 50),
                            col("Biography", T::Memo),
                            col("SocialRelation", T::Memo),
                            col("Rewards", T::Memo),
                            col("Techtitles", T::Memo),
                            col("Training", T::Memo),
                            col("OtherNote", T::Memo),
                            text("S1", 50),
                            text("S2", 50),
                            text("S3", 50),
                            text("S4", 50),
                            text("S5", 50),
                            text("S6", 50),
                            text("S7", 50),
                            text("S8", 50),
                            text("S9", 50),
                            text("S10", 50),
                            text("S11", 50),
                            text("S12", 50),
                            col("F1", T::Float),
                            col("F2", T::Float),
                            col("F3", T::Float),
                            col("D1", T::Date),
                            col("D2", T::Date),
                            col("D3", T::Date),
                        },
                        {"Id"});
    index(t, {"JoutId"}); // on-job (null) and departed lists
    index(t, {"Name"});
    return t;
}

TTableDef EmpjoinTable()
{
    // One row per employee, keyed by the person. The file number is 50 wide because the
    // joining window accepts that many characters.
    TTableDef t = table("empjoin",
                        {
                            key("EmpId"),
                            text("Code", 50),
                            text("BankId", 50),
                            text("YangBaoId", 50),
                            text("YiBaoId", 50),
                            col("JoinDate", T::Date),
                            text("EmployType", 20),
                            text("ComeFrom", 50),
                            col("Dutydate", T::Date),
                            text("DutyDeptId", 50),
                            text("DutyName", 50),
                            text("Jointype", 20),
                            text("JoinDeptId", 50),
                            text("JoinDuty", 50),
                            col("Joinmarks", T::Memo),
                        },
                        {"EmpId"});
    index(t, {"Code"});
    index(t, {"DutyDeptId"}); // department prefix searches
    return t;
}

TTableDef PhotoTable()
{
    // At most one photo per employee: the person is the key.
    return table("photo",
                 {
                     key("EmpId"),
                     text("Ext", 10),
                     col("Photo", T::Blob),
                 },
                 {"EmpId"});
}

TTableDef EmpimagesTable()
{
    TTableDef t = table("empimages",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            text("Subject", 30),
                            text("Ext", 10),
                            col("Photo", T::Blob),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

TTableDef EmpjoutTable()
{
    TTableDef t = table("empjout",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            col("OutDutyDate", T::Date),
                            text("OutDeptId", 50),
                            text("OutDuty", 50),
                            col("Disdate", T::Date),
                            text("Distype", 20),
                            text("Disman", 20),
                            col("Dismarks", T::Memo),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

TTableDef EmpbackTable()
{
    // A reinstatement is keyed by the dimission it ends: one per dimission.
    return table("empback",
                 {
                     key("JoutId"),
                     col("Backdate", T::Date),
                     text("BackDeptId", 50),
                     text("BackDuty", 50),
                     text("Backman", 20),
                     col("Backmarks", T::Memo),
                 },
                 {"JoutId"});
}

TTableDef PostmoveTable()
{
    TTableDef t = table("postmove",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            col("MoveDate", T::Date),
                            text("DeptId1", 50),
                            text("DeptName1", 250),
                            text("DeptId2", 50),
                            text("DeptName2", 250),
                            text("Duty1", 50),
                            text("Duty2", 50),
                            text("Sanctionman", 50),
                            text("MoveReason", 250),
                            col("MoveNote", T::Memo),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

TTableDef VacationTable()
{
    TTableDef t = table("vacation",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            col("Appdate", T::Date),
                            text("Typ", 20),
                            col("Bgndate", T::Date),
                            col("Endate", T::Date),
                            text("Sanctionman", 30),
                            col("Remarks", T::Memo),
                            col("Termdate", T::Date),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

TTableDef AgecountTable()
{
    // Age brackets of the head-count statistics; Qty is a working count never written.
    return table("agecount",
                 {
                     key("Id"),
                     text("ItemName", 50),
                     col("Agemin", T::Integer),
                     col("Agemax", T::Integer),
                     col("Qty", T::Integer),
                 },
                 {"Id"});
}

// ---------------------------------------------------------------------------------------
// Contracts and certificates

TTableDef ContractsTable()
{
    TTableDef t = table("contracts",
                        {
                            key("ContractId"),
                            col("EmpId", T::Integer),
                            text("ContractNo", 50),
                            text("ContractName", 50),
                            text("ContractType", 50),
                            col("Signdate", T::Date),
                            col("Validate", T::Date),
                            col("Invalidate", T::Date),
                            col("Contractmarks", T::Memo),
                        },
                        {"ContractId"});
    index(t, {"EmpId"});
    return t;
}

TTableDef CertificatesTable()
{
    TTableDef t = table("certificates",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            text("CertCode", 50),
                            text("CertName", 50),
                            text("CertOrgan", 50),
                            col("ValidateFrom", T::Date),
                            col("ValidateTo", T::Date),
                            col("Notes", T::Memo),
                            col("CertImage", T::Blob),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

// ---------------------------------------------------------------------------------------
// Payroll

TTableDef GzAccountTable()
{
    // The spellings AcountName, AcountNotes, Acountable are those of the stored schema.
    return table("gz_account",
                 {
                     key("Id"),
                     text("AcountName", 50),
                     col("AcountNotes", T::Memo),
                     text("Acountable", 50),
                     col("Active", T::Boolean),
                     text("Architect", 50),
                     col("Architime", T::DateTime),
                 },
                 {"Id"});
}

TTableDef GzAccountfieldsTable()
{
    TTableDef t = table("gz_accountfields",
                        {
                            key("Id"),
                            col("AcountId", T::Integer),
                            col("FieldType", T::Integer),
                            text("FieldLabel", 50),
                            col("FieldIndex", T::Integer),
                            col("FieldFormula", T::Memo),
                            col("FieldNote", T::Memo),
                            col("IsTotal", T::Boolean),
                        },
                        {"Id"});
    index(t, {"AcountId"});
    return t;
}

TTableDef GzAccountempTable()
{
    // One membership row per employee: the employee is the key; a null set means none.
    TTableDef t = table("gz_accountemp",
                        {
                            col("AccountId", T::Integer),
                            key("EmpId"),
                        },
                        {"EmpId"});
    index(t, {"AccountId"});
    return t;
}

TTableDef GzMonthTable()
{
    TTableDef t = table("gz_month",
                        {
                            key("Id"),
                            col("YearX", T::Integer),
                            col("MonthX", T::Integer),
                            col("Locked", T::Boolean),
                        },
                        {"Id"});
    uniqueIndex(t, {"YearX", "MonthX"}); // one pay month per year and month
    return t;
}

TTableDef GzMonthempTable()
{
    // Referenced by the per-set salary tables (MonthempId).
    TTableDef t = table("gz_monthemp",
                        {
                            key("Id"),
                            col("MonthId", T::Integer),
                            col("EmpId", T::Integer),
                            text("EmpDeptId", 50),
                            col("MonthTotal", T::Float),
                            col("MonthPayment", T::Float),
                        },
                        {"Id"});
    uniqueIndex(t, {"MonthId", "EmpId"}); // one row per employee per month; also serves month lookups
    index(t, {"EmpId"});                   // pay history of one employee
    index(t, {"EmpDeptId"});               // department history and summaries (prefix match)
    return t;
}

// ---------------------------------------------------------------------------------------
// Recruitment, training, rewards, appraisals

TTableDef ZpjobsTable()
{
    return table("Zpjobs",
                 {
                     key("Id"),
                     text("JobName", 50),
                     col("Requirement", T::Memo),
                     text("InviteWay", 50),
                     text("ForDept", 50),
                     col("Amount", T::Integer),
                     col("Confirmday", T::Date),
                     col("Beginday", T::Date),
                     col("Enday", T::Date),
                     col("Notes", T::Memo),
                 },
                 {"Id"});
}

TTableDef ZpapplyTable()
{
    TTableDef t = table("Zpapply",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            col("JobId", T::Integer),
                            col("Faceday", T::Date),
                            text("Faceman", 50),
                            col("FaceContent", T::Memo),
                            col("FaceResult", T::Memo),
                            text("Checkman", 50),
                            col("Checkday", T::Date),
                            text("CheckWords", 50),
                            col("Notes", T::Memo),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    index(t, {"JobId"});
    return t;
}

TTableDef TrainOrgansTable()
{
    return table("TrainOrgans",
                 {
                     key("OrganId"),
                     text("Organization", 50),
                     text("Organtype", 50),
                     text("Tel", 50),
                     text("Fax", 50),
                     text("Website", 50),
                     text("Addr", 50),
                     text("Linkman", 50),
                     text("LinkmanTel", 50),
                     text("LinkmanEmail", 50),
                     col("Notes", T::Memo),
                 },
                 {"OrganId"});
}

TTableDef TrainCoursesTable()
{
    return table("TrainCourses",
                 {
                     key("CourseId"),
                     text("CourseName", 50),
                     text("CourseType", 50),
                     text("ForDept", 50),
                     text("ForObject", 50),
                     col("BeginDate", T::Date),
                     col("EndDate", T::Date),
                     col("CourseHours", T::Integer),
                     col("CourseFund", T::Float),
                     col("CourseNotes", T::Memo),
                 },
                 {"CourseId"});
}

TTableDef TrainsTable()
{
    // TrnEmpdept holds the employee's department path, which can be as long as any
    // path of the department tree (250), so it is as wide as the post-move paths.
    TTableDef t = table("Trains",
                        {
                            key("TrnId"),
                            col("TrnEmpid", T::Integer),
                            text("TrnEmpdept", 250),
                            text("TrnCourse", 50),
                            text("TrnOrgan", 50),
                            col("TrnPoint", T::Float),
                            text("TrnGrade", 50),
                            col("TrnComment", T::Memo),
                            col("TrnNotes", T::Memo),
                            col("TrnLogdate", T::Date),
                        },
                        {"TrnId"});
    index(t, {"TrnEmpid"});
    return t;
}

TTableDef RewardsTable()
{
    TTableDef t = table("rewards",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            text("Title", 10),
                            col("Contents", T::Memo),
                            text("Reasons", 150),
                            col("GrantDate", T::Date),
                            col("CancelDate", T::Date),
                            text("CancelReason", 150),
                            text("SanctionDept", 50),
                            text("Sanctionman", 30),
                            text("Notes", 250),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

TTableDef TestsTable()
{
    TTableDef t = table("tests",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            text("TesType", 50),
                            text("TesTerm", 50),
                            col("Testday", T::Date),
                            col("Tesmark", T::Integer),
                            text("Tesgrade", 50),
                            col("TesOpinion", T::Memo),
                            text("Tesman", 50),
                            text("Tesnote", 50),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

// ---------------------------------------------------------------------------------------
// Grid layouts, report templates, backup plan

TTableDef SyscolsTable()
{
    // One layout text (F06) per layout identifier (F02).
    return table("syscols",
                 {
                     key("F02"),
                     col("F06", T::Memo),
                 },
                 {"F02"});
}

TTableDef ReportTable()
{
    TTableDef t = table("report",
                        {
                            key("Id"),
                            col("GrpId", T::Integer),
                            text("Title", 100),
                            col("Fr3File", T::Blob),
                        },
                        {"Id"});
    index(t, {"GrpId"});
    return t;
}

TTableDef BackupTable()
{
    // A single row holding the plan; it has no key column of its own, so the plan
    // column serves as the key of that one row.
    TTableDef t = table("backup",
                        {
                            key("TypeId"),
                            text("BackDir", 255),
                        },
                        {"TypeId"});
    t.initialRows.append({{"TypeId", 0}, {"BackDir", emptyText()}}); // no automatic backup
    return t;
}

QList<TTableDef> BuildTables()
{
    return {
        OperatorTable(),     LinkTable(),          KeyValueTable(),     OptionsTable(),     CompanyTable(),
        DepartmentTable(),   EmployeeTable(),      EmpjoinTable(),      PhotoTable(),       EmpimagesTable(),
        EmpjoutTable(),      EmpbackTable(),       PostmoveTable(),     VacationTable(),    AgecountTable(),
        ContractsTable(),    CertificatesTable(),  GzAccountTable(),    GzAccountfieldsTable(),
        GzAccountempTable(), GzMonthTable(),       GzMonthempTable(),   ZpjobsTable(),      ZpapplyTable(),
        TrainOrgansTable(),  TrainCoursesTable(),  TrainsTable(),       RewardsTable(),     TestsTable(),
        SyscolsTable(),      ReportTable(),        BackupTable(),
    };
}

} // namespace

const QList<TTableDef>& SchemaTables()
{
    static const QList<TTableDef> tables = BuildTables();
    return tables;
}

const TTableDef* FindSchemaTable(const QString& name)
{
    for (const TTableDef& t : SchemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

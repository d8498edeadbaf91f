/*
 * Declares the employee and employment columns on a TDataSet and copies a store's current row to
 * and from the REmployee and REmpjoin records. The three spec tables feed AddEmployeeFields and
 * AddEmploymentFields in store order, with Age and the user-defined fields placed between the
 * blocks. TTextLimits sizes each text column from the employee or empjoin table. The Read and
 * Write functions look fields up by the names the Add functions declare. RegisterColumns and
 * WrittenColumns list what the registers show by default and what the employee statements write.
 */
#include "personnel/TEmployeeFields.h"

#include "data/TDataSet.h"
#include "data/TTextLimits.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "personnel/TDeptIdField.h"
#include "personnel/TEmployeeCaptions.h"

namespace TEmployeeFields {

namespace {

// Text sizes come from the schema's columns (TTextLimits), not from here.
struct FieldSpec
{
    // Column name as the data set and the statements know it. Add turns it into a QString with
    // fromLatin1, so it has to stay ASCII.
    const char* name;
    TFieldKind kind;
    // UTF-8 caption for the column. An empty label, as for JoutId, gives a field with no caption.
    const char* label;
    // False hides the column from the default view, but the field still exists and is copied. Id,
    // JoutId and the memo texts are declared hidden.
    bool visible;
};

// Id .. Specialty, then the long texts, in the order of the stores.
const FieldSpec kHead[] = {
    {"Id", TFieldKind::Integer, "Id", false},
    {"JoutId", TFieldKind::Integer, "", false},
    {"Name", TFieldKind::WideString, "姓名", true},
    {"NickName", TFieldKind::WideString, "曾用名", true},
    {"Sex", TFieldKind::WideString, "性别", true},
    {"BirthPlace", TFieldKind::WideString, "出生地", true},
    {"Birthday", TFieldKind::Date, "出生日期", true},
    {"Native", TFieldKind::WideString, "籍贯", true},
    {"Hukou", TFieldKind::WideString, "户口地址", true},
    {"Address", TFieldKind::WideString, "居住地址", true},
    {"Milivice", TFieldKind::WideString, "兵役状况", true},
    {"IsMry", TFieldKind::WideString, "婚否", true},
    {"Stature", TFieldKind::Integer, "身高", true},
    {"Bloodtype", TFieldKind::WideString, "血型", true},
    {"Religion", TFieldKind::WideString, "宗教信仰", true},
    {"Folk", TFieldKind::WideString, "民族", true},
    {"Diploma", TFieldKind::WideString, "学历", true},
    {"Degree", TFieldKind::WideString, "学位", true},
    {"Party", TFieldKind::WideString, "政貌", true},
    {"JobTitle", TFieldKind::WideString, "职称", true},
    {"IdCode", TFieldKind::WideString, "身份证号", true},
};
// Follows Age in the declaration order. Its six Memo fields get -1 from SizeOf, since only
// WideString fields get a length.
const FieldSpec kMiddle[] = {
    {"Tel", TFieldKind::WideString, "联系电话", true},    {"School", TFieldKind::WideString, "毕业学校", true},
    {"GraduateDate", TFieldKind::Date, "毕业日期", true}, {"Specialty", TFieldKind::WideString, "所学专业", true},
    {"Biography", TFieldKind::Memo, "个人简历", false},   {"SocialRelation", TFieldKind::Memo, "社会关系", false},
    {"Rewards", TFieldKind::Memo, "奖惩记录", false},     {"Techtitles", TFieldKind::Memo, "职称评定", false},
    {"Training", TFieldKind::Memo, "培训记录", false},    {"OtherNote", TFieldKind::Memo, "备注", false},
};
// Sized by empjoin's limits in AddEmploymentFields. The DutyDeptId entry is not added as declared
// but through a TDeptIdField there.
const FieldSpec kEmployment[] = {
    {"Code", TFieldKind::WideString, "档案号", true},        {"BankId", TFieldKind::WideString, "工资帐号", true},
    {"YangBaoId", TFieldKind::WideString, "养保帐号", true}, {"YiBaoId", TFieldKind::WideString, "医保帐号", true},
    {"Joindate", TFieldKind::Date, "聘用日期", true},        {"EmployType", TFieldKind::WideString, "聘用方式", true},
    {"ComeFrom", TFieldKind::WideString, "聘用来源", true},  {"DutyDeptId", TFieldKind::WideString, "部门编码", true},
    {"DutyName", TFieldKind::WideString, "职务", true},
};

// A text field is as long as its column of the table.
int SizeOf(TFieldKind kind, const char* table, const QString& name)
{
    // -1 marks a field with no length. For example, Date Birthday gets -1, while WideString Name
    // gets the employee table's limit for Name.
    return kind == TFieldKind::WideString ? TTextLimits::MaxLength(QLatin1String(table), name) : -1;
}

void Add(TDataSet& ds, const FieldSpec& f, const char* table)
{
    const QString name = QString::fromLatin1(f.name);
    ds.AddField(f.kind, name, SizeOf(f.kind, table, name), f.visible, QString::fromUtf8(f.label));
}

QString Str(const TDataSet& ds, const char* name)
{
    return ds.FieldByName(QLatin1String(name))->AsString();
}

// Keeps the field's QVariant as it is, so a null date or JoutId reaches the record as null rather
// than as converted text.
QVariant Val(const TDataSet& ds, const char* name)
{
    return ds.FieldByName(QLatin1String(name))->Value();
}

void Set(TDataSet& ds, const char* name, const QVariant& v)
{
    ds.FieldByName(QLatin1String(name))->SetValue(v);
}

} // namespace

// Declaration order is the store's column order: kHead, then Age, then kMiddle, then the
// user-defined fields. Moving a block moves the columns in every store that calls this.
void AddEmployeeFields(TDataSet& ds, bool calculatedAge)
{
    for (const FieldSpec& f : kHead)
        Add(ds, f, "employee");
    if (calculatedAge) {
        ds.AddCalcField(
            TFieldKind::Integer, QStringLiteral("Age"), QStringLiteral("年龄"), [](const TDataSet& set, int row) {
                // Reads the given row's raw value by index rather than the current record, since
                // the calculation is asked for an arbitrary row.
                const QVariant birthday = set.Value(row, set.FieldByName(QStringLiteral("Birthday"))->Index());
                if (!birthday.isValid() || birthday.isNull())
                    return QVariant();
                // Only the years are subtracted. A birth year Y and a current year Y+35 give 35
                // for the whole year, even before the birthday itself has passed.
                return QVariant(QDate::currentDate().year() - birthday.toDate().year());
            });
    } else {
        // Without the calculation, Age is a plain integer field that the store's query fills.
        ds.AddField(TFieldKind::Integer, QStringLiteral("Age"), -1, true, QStringLiteral("年龄"));
    }
    for (const FieldSpec& f : kMiddle)
        Add(ds, f, "employee");
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i) {
        // Positions 0..11 are text, 12..14 are float and the rest are dates. For example, position
        // 13 is Float and 16 is Date, matching the S, F and D arrays that ReadEmployee fills.
        const TFieldKind kind = i < 12 ? TFieldKind::WideString : i < 15 ? TFieldKind::Float : TFieldKind::Date;
        const QString name = TEmployeeCaptions::FieldName(i);
        // A user-defined field shows (grids, exports, default templates) once the option page names it.
        const QString caption = TEmployeeCaptions::Caption(i);
        // Float and Date positions get size -1 from SizeOf. An empty caption hides the field but
        // still declares it.
        ds.AddField(kind, name, SizeOf(kind, "employee", name), !caption.isEmpty(), caption);
    }
}

void AddEmploymentFields(TDataSet& ds)
{
    for (const FieldSpec& f : kEmployment) {
        // Every entry except DutyDeptId is added as declared. DutyDeptId takes its turn in the
        // loop through the TDeptIdField built below, which also receives the DutyDeptPath and
        // DutyDeptName names.
        if (qstrcmp(f.name, "DutyDeptId") != 0) {
            Add(ds, f, "empjoin");
            continue;
        }
        // The department shows as its path (所在部门); the code stays a column to choose.
        const TDeptIdField dept(ds, QStringLiteral("DutyDeptPath"), QStringLiteral("DutyDeptName"),
                                QStringLiteral("DutyDeptId"));
        // Only the code field is hidden here. The path and name fields keep whatever visibility
        // TDeptIdField gives them.
        dept.CodeFld()->SetVisible(false);
    }
}

const QStringList& RegisterColumns()
{
    // Built once; every caller gets a reference to the same list. DutyDeptPath is the name
    // AddEmploymentFields passes to TDeptIdField.
    static const QStringList columns{"Code",     "Name",     "DutyDeptPath", "DutyName", "Sex",
                                     "Birthday", "Joindate", "Tel",          "Diploma"};
    return columns;
}

QStringList RegisterColumnsWithNamedFields()
{
    // Copies the fixed list so the appended names stay out of it. Captions are read on each call,
    // so a caption set later is seen at once.
    QStringList columns = RegisterColumns();
    for (int i = 0; i < TEmployeeCaptions::kCount; ++i)
        if (!TEmployeeCaptions::Caption(i).isEmpty())
            columns << TEmployeeCaptions::FieldName(i);
    return columns;
}

const QStringList& WrittenColumns()
{
    // Built on the first call: the fixed employee columns, then every user-defined field name
    // whether it has a caption or not. The order here is the order of the update statement's
    // assignments.
    static const QStringList columns = [] {
        QStringList c{"Name",           "NickName", "Sex",        "IsMry",        "Folk",       "Diploma",
                      "Degree",         "Party",    "JobTitle",   "Native",       "BirthPlace", "IdCode",
                      "Birthday",       "Tel",      "Hukou",      "Address",      "Milivice",   "Stature",
                      "Bloodtype",      "Religion", "School",     "GraduateDate", "Specialty",  "Biography",
                      "SocialRelation", "Rewards",  "Techtitles", "Training",     "OtherNote"};
        for (int i = 0; i < TEmployeeCaptions::kCount; ++i)
            c << TEmployeeCaptions::FieldName(i);
        return c;
    }();
    return columns;
}

void ReadEmployee(const TDataSet& ds, REmployee& r)
{
    r.Id = ds.FieldByName(QStringLiteral("Id"))->AsInteger();
    // RowVer is optional: a set without it gives 0, and WriteEmployee then skips the field.
    const TField* version = ds.FindField(QStringLiteral("RowVer"));
    r.RowVer = version ? version->AsInteger() : 0;
    r.JoutId = Val(ds, "JoutId");
    r.Name = Str(ds, "Name");
    r.NickName = Str(ds, "NickName");
    r.Sex = Str(ds, "Sex");
    r.BirthPlace = Str(ds, "BirthPlace");
    r.Birthday = Val(ds, "Birthday");
    r.Native = Str(ds, "Native");
    r.Hukou = Str(ds, "Hukou");
    r.Address = Str(ds, "Address");
    r.Milivice = Str(ds, "Milivice");
    r.IsMry = Str(ds, "IsMry");
    r.Stature = ds.FieldByName(QStringLiteral("Stature"))->AsInteger();
    r.Bloodtype = Str(ds, "Bloodtype");
    r.Religion = Str(ds, "Religion");
    r.Folk = Str(ds, "Folk");
    r.Diploma = Str(ds, "Diploma");
    r.Degree = Str(ds, "Degree");
    r.Party = Str(ds, "Party");
    r.JobTitle = Str(ds, "JobTitle");
    r.IdCode = Str(ds, "IdCode");
    r.Tel = Str(ds, "Tel");
    r.School = Str(ds, "School");
    r.GraduateDate = Val(ds, "GraduateDate");
    r.Specialty = Str(ds, "Specialty");
    r.Biography = Str(ds, "Biography");
    r.SocialRelation = Str(ds, "SocialRelation");
    r.Rewards = Str(ds, "Rewards");
    r.Techtitles = Str(ds, "Techtitles");
    r.Training = Str(ds, "Training");
    r.OtherNote = Str(ds, "OtherNote");
    // The user-defined fields are read by position: 0..11 into S as text, and 12..14 into F and
    // 15..17 into D as raw values, so an empty number or date stays null.
    for (int i = 0; i < 12; ++i)
        r.S[i] = ds.FieldByName(TEmployeeCaptions::FieldName(i))->AsString();
    for (int i = 0; i < 3; ++i) {
        r.F[i] = ds.FieldByName(TEmployeeCaptions::FieldName(12 + i))->Value();
        r.D[i] = ds.FieldByName(TEmployeeCaptions::FieldName(15 + i))->Value();
    }
}

// Writes in the same order ReadEmployee reads. RowVer is written only when the set declares that
// field.
void WriteEmployee(TDataSet& ds, const REmployee& r)
{
    Set(ds, "Id", r.Id);
    if (TField* version = ds.FindField(QStringLiteral("RowVer")))
        version->SetValue(r.RowVer);
    Set(ds, "JoutId", r.JoutId);
    Set(ds, "Name", r.Name);
    Set(ds, "NickName", r.NickName);
    Set(ds, "Sex", r.Sex);
    Set(ds, "BirthPlace", r.BirthPlace);
    Set(ds, "Birthday", r.Birthday);
    Set(ds, "Native", r.Native);
    Set(ds, "Hukou", r.Hukou);
    Set(ds, "Address", r.Address);
    Set(ds, "Milivice", r.Milivice);
    Set(ds, "IsMry", r.IsMry);
    Set(ds, "Stature", r.Stature);
    Set(ds, "Bloodtype", r.Bloodtype);
    Set(ds, "Religion", r.Religion);
    Set(ds, "Folk", r.Folk);
    Set(ds, "Diploma", r.Diploma);
    Set(ds, "Degree", r.Degree);
    Set(ds, "Party", r.Party);
    Set(ds, "JobTitle", r.JobTitle);
    Set(ds, "IdCode", r.IdCode);
    Set(ds, "Tel", r.Tel);
    Set(ds, "School", r.School);
    Set(ds, "GraduateDate", r.GraduateDate);
    Set(ds, "Specialty", r.Specialty);
    Set(ds, "Biography", r.Biography);
    Set(ds, "SocialRelation", r.SocialRelation);
    Set(ds, "Rewards", r.Rewards);
    Set(ds, "Techtitles", r.Techtitles);
    Set(ds, "Training", r.Training);
    Set(ds, "OtherNote", r.OtherNote);
    for (int i = 0; i < 12; ++i)
        ds.FieldByName(TEmployeeCaptions::FieldName(i))->SetValue(r.S[i]);
    for (int i = 0; i < 3; ++i) {
        ds.FieldByName(TEmployeeCaptions::FieldName(12 + i))->SetValue(r.F[i]);
        ds.FieldByName(TEmployeeCaptions::FieldName(15 + i))->SetValue(r.D[i]);
    }
}

void ReadEmployment(const TDataSet& ds, REmpjoin& r)
{
    // The employee's Id becomes the record's EmpId. Dutydate and DutyDeptPath are copied only when
    // the set has them; otherwise the record keeps what it held.
    r.EmpId = ds.FieldByName(QStringLiteral("Id"))->AsInteger();
    r.Code = Str(ds, "Code");
    r.BankId = Str(ds, "BankId");
    r.YangBaoId = Str(ds, "YangBaoId");
    r.YiBaoId = Str(ds, "YiBaoId");
    r.JoinDate = Val(ds, "Joindate");
    r.EmployType = Str(ds, "EmployType");
    r.ComeFrom = Str(ds, "ComeFrom");
    r.DutyDeptId = Str(ds, "DutyDeptId");
    r.DutyName = Str(ds, "DutyName");
    if (const TField* dutydate = ds.FindField(QStringLiteral("Dutydate")))
        r.Dutydate = dutydate->Value();
    if (const TField* path = ds.FindField(QStringLiteral("DutyDeptPath")))
        r.DutyDeptPath = path->AsString();
}

void WriteEmployment(TDataSet& ds, const REmpjoin& r)
{
    // Only the nine kEmployment columns are set. EmpId, Dutydate and DutyDeptPath are not written
    // back to the row.
    Set(ds, "Code", r.Code);
    Set(ds, "BankId", r.BankId);
    Set(ds, "YangBaoId", r.YangBaoId);
    Set(ds, "YiBaoId", r.YiBaoId);
    Set(ds, "Joindate", r.JoinDate);
    Set(ds, "EmployType", r.EmployType);
    Set(ds, "ComeFrom", r.ComeFrom);
    Set(ds, "DutyDeptId", r.DutyDeptId);
    Set(ds, "DutyName", r.DutyName);
}

} // namespace TEmployeeFields

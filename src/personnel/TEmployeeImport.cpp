/*
 * Imports employees from a sheet into an empty TEmponSet and checks the rows before and during the
 * save. Targets lists the importable fields, and ConvertValue repairs department codes the sheet
 * gave as numbers. RowProblems blocks the import on rows with no name or an unknown department.
 * ConfirmRows first runs ReviewIdentityNumbers, then asks about file numbers already held, keeping
 * the stored ones in m_numbersHeld. BeforeSaving, under a lock on the file numbers, refuses the
 * import when a number outside that snapshot has been stored since, then reserves the employee
 * keys before SaveRow saves each row.
 */
#include "personnel/TEmployeeImport.h"

#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TIdentityNumber.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The importable fields in the mapping's order; an empty label is a user-defined field's
// (S1..D3), captioned under 字段定义.
const QList<QPair<const char*, const char*>> kTargets = {
    {"Name", "姓名"},
    {"NickName", "曾用名"},
    {"ComeFrom", "聘用来源"},
    {"Sex", "性别"},
    {"IsMry", "婚否"},
    {"Folk", "民族"},
    {"Diploma", "学历"},
    {"Degree", "学位"},
    {"Party", "政貌"},
    {"JobTitle", "职称"},
    {"Native", "籍贯"},
    {"BirthPlace", "出生地"},
    {"IdCode", "身份证号"},
    {"Birthday", "出生日期"},
    {"Tel", "联系电话"},
    {"Address", "居住地址"},
    {"School", "毕业学校"},
    {"GraduateDate", "毕业日期"},
    {"Specialty", "所学专业"},
    {"OtherNote", "备注"},
    {"S1", ""},
    {"S2", ""},
    {"S3", ""},
    {"S4", ""},
    {"S5", ""},
    {"S6", ""},
    {"S7", ""},
    {"S8", ""},
    {"S9", ""},
    {"S10", ""},
    {"S11", ""},
    {"S12", ""},
    {"F1", ""},
    {"F2", ""},
    {"F3", ""},
    {"D1", ""},
    {"D2", ""},
    {"D3", ""},
    {"Code", "档案号"},
    {"DutyDeptId", "部门编码"},
    {"DutyName", "职务"},
    {"Joindate", "聘用日期"},
    {"BankId", "工资帐号"},
    {"YangBaoId", "养保帐号"},
    {"YiBaoId", "医保帐号"},
    {"EmployType", "聘用方式"},
};

// Caps how many rows a message names one by one; beyond it a 等 N 行 line gives the total. For
// example, 14 duplicates show 10 lines and then 等 14 行.
constexpr int kFileNumbersShown = 10;

// "第3,5行", with the rows added in the preview named apart.
QString ImportRowList(const TRowImport& import, const QList<int>& rows)
{
    // Splits rows by origin. A positive SheetRowOf is the sheet's own row number; any other row
    // was added in the preview and is named by its 1-based position. For example, rows 2 and 4
    // from sheet rows 3 and 5, plus added row 7, give 第3,5行、预览表中新增的第8行.
    QStringList fromSheet;
    QStringList added;
    for (int r : rows) {
        if (const int sheetRow = import.SheetRowOf(r); sheetRow > 0)
            fromSheet << QString::number(sheetRow);
        else
            added << QString::number(r + 1);
    }
    QStringList parts;
    if (!fromSheet.isEmpty())
        parts << QStringLiteral("第%1行").arg(fromSheet.join(QLatin1Char(',')));
    if (!added.isEmpty())
        parts << QStringLiteral("预览表中新增的第%1行").arg(added.join(QLatin1Char(',')));
    return parts.join(QStringLiteral("、"));
}

// 档案号 -> the name of the person whose employment record holds it.
QHash<QString, QString> StoredFileNumbers()
{
    // When several employment records share a code, a later query row overwrites the earlier one
    // in the hash, so each code keeps one holder name.
    QHash<QString, QString> holders;
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral(
        "select d.Code, e.Name from empjoin d inner join employee e on e.Id=d.EmpId where d.Code is not null"));
    while (q.next())
        holders.insert(q.value(0).toString(), q.value(1).toString());
    return holders;
}

// The identity numbers people hold, in their 18-character form where valid.
QHash<QString, QString> StoredIdentityNumbers()
{
    QHash<QString, QString> holders;
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select IdCode, Name from employee where IdCode is not null and IdCode<>''"));
    while (q.next()) {
        const QString number = TIdentityNumber::Normalised(q.value(0).toString());
        // Valid numbers are keyed by their 18-character form, so a stored 15-digit number matches
        // the same person's 18-digit import. An invalid stored number is kept as normalised.
        holders.insert(TIdentityNumber::Problem(number).isEmpty() ? TIdentityNumber::Eighteen(number) : number,
                       q.value(1).toString());
    }
    return holders;
}

} // namespace

TEmployeeImport::TEmployeeImport()
    : m_set(std::make_unique<TEmponSet>()), m_departments(std::make_unique<TDepartmentSet>())
{
}

TEmployeeImport::~TEmployeeImport() = default;

QList<TImportTarget> TEmployeeImport::Targets()
{
    // The labels come from an open (empty) set: the user-defined captions are its fields'.
    if (!m_set->DataSet().Active())
        m_set->OpenById(-1);
    QList<TImportTarget> targets;
    for (const auto& [field, label] : kTargets) {
        QString caption = QString::fromUtf8(label);
        // A user-defined field takes the caption given under 字段定义; one without a caption
        // is not in use and is no target.
        for (int position = 0; caption.isEmpty() && position < TEmployeeCaptions::kCount; ++position)
            if (TEmployeeCaptions::FieldName(position) == QLatin1String(field))
                caption = TEmployeeCaptions::Caption(position).trimmed();
        if (!caption.isEmpty())
            targets.append({caption, QLatin1String(field)});
    }
    return targets;
}

TDataSet& TEmployeeImport::Rows()
{
    return m_set->DataSet();
}

void TEmployeeImport::OpenRows()
{
    // Departments are reloaded before the rows open, so ConvertValue checks codes against the
    // current list.
    m_departments->LoadAll();
    m_set->OpenById(-1);
}

QVariant TEmployeeImport::ConvertValue(const TField& field, const QVariant& value) const
{
    // Only a DutyDeptId that the sheet gave as a Double is special. The code is accepted only if
    // its converted text is itself a known department. Otherwise the user is told to make the
    // column text, since leading zeros cannot be restored.
    if (field.FieldName().compare(QLatin1String("DutyDeptId"), Qt::CaseInsensitive) == 0 &&
        value.typeId() == QMetaType::Double) {
        const QString code = TRowImport::ConvertValue(field, value).toString();
        if (!m_departments->Contains(code))
            throw TQmError(
                QStringLiteral("部门编码%1是数字,开头的0可能已经丢失,请在Excel中把该列设为文本后重新输入").arg(code));
        return code;
    }
    // Every other field, and a department code that arrives as text, takes the base conversion.
    return TRowImport::ConvertValue(field, value);
}

QStringList TEmployeeImport::RowProblems()
{
    // Reloaded again, since departments may have changed after the rows were filled.
    m_departments->LoadAll();
    const TDataSet& rows = m_set->DataSet();
    const int name = rows.FieldByName(QStringLiteral("Name"))->Index();
    const int dept = rows.FieldByName(QStringLiteral("DutyDeptId"))->Index();
    QList<int> nameless;
    QStringList unknown;
    // A row can add to both lists. Nameless rows are reported together in one line, while unknown
    // codes get one line each.
    for (int r = 0; r < rows.RecordCount(); ++r) {
        if (rows.Value(r, name).toString().trimmed().isEmpty())
            nameless << r;
        if (const QString code = rows.Value(r, dept).toString().trimmed();
            !code.isEmpty() && !m_departments->Contains(code))
            unknown << QStringLiteral("%1的部门编码%2不存在").arg(RowName(r), code);
    }
    QStringList problems;
    if (!nameless.isEmpty())
        problems << QStringLiteral("%1没有姓名").arg(ImportRowList(*this, nameless));
    problems << unknown;
    // The heading is added only when something is wrong, so an empty list lets the import go on.
    if (!problems.isEmpty())
        problems.prepend(QStringLiteral("预览表中有不能导入的行,没有导入任何数据:"));
    return problems;
}

bool TEmployeeImport::ReviewIdentityNumbers()
{
    TDataSet& rows = m_set->DataSet();
    const int idCode = rows.FieldByName(QStringLiteral("IdCode"))->Index();
    const int birthday = rows.FieldByName(QStringLiteral("Birthday"))->Index();
    const int sex = rows.FieldByName(QStringLiteral("Sex"))->Index();
    // Starts from the stored numbers. Each valid imported number not yet held is added, so a later
    // row with the same number is reported as held by the earlier row.
    QHash<QString, QString> holders = StoredIdentityNumbers();
    QStringList bad;
    QList<int> badRows;
    QStringList held;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QString number = TIdentityNumber::Normalised(rows.Value(r, idCode).toString());
        // An empty number skips every check and leaves birthday and sex as they are.
        if (number.isEmpty())
            continue;
        if (const QString problem = TIdentityNumber::Problem(number); !problem.isEmpty()) {
            // Every bad row is recorded for deletion, but only the first kFileNumbersShown get a
            // message line. Bad rows are never added to holders.
            if (badRows.size() < kFileNumbersShown)
                bad << QStringLiteral("%1: %2 %3").arg(RowName(r), number, problem);
            badRows << r;
            continue;
        }
        // A valid number is stored in its 18-character form and fills an empty birthday or sex.
        number = TIdentityNumber::Eighteen(number);
        rows.SetValue(r, idCode, number);
        // A birthday counts as empty when it is null or its text is empty.
        if (rows.Value(r, birthday).isNull() || rows.Value(r, birthday).toString().isEmpty())
            rows.SetValue(r, birthday, TIdentityNumber::BirthDate(number));
        if (rows.Value(r, sex).toString().trimmed().isEmpty())
            rows.SetValue(r, sex, TIdentityNumber::Sex(number));
        if (const auto holder = holders.constFind(number); holder != holders.constEnd()) {
            if (held.size() < kFileNumbersShown)
                held << QStringLiteral("%1的身份证号 %2 已被 %3 使用").arg(RowName(r), number, *holder);
        } else {
            holders.insert(number, RowName(r));
        }
    }
    if (!badRows.isEmpty()) {
        if (badRows.size() > kFileNumbersShown)
            bad << QStringLiteral("等 %1 行").arg(badRows.size());
        switch (MessageHandler()->AskYesNoCancel(
            TMessageHandler::Kind::Question,
            QStringLiteral("以下行的身份证号不正确:\n%1\n选“是”照样导入这些行, 选“否”不导入这些行, 选“取消”不导入.")
                .arg(bad.join(QLatin1Char('\n'))))) {
        case TMessageHandler::Answer::Yes:
            break;
        case TMessageHandler::Answer::No:
            // Deleting from the last index down keeps the earlier indexes in badRows pointing at
            // the same rows.
            for (qsizetype i = badRows.size() - 1; i >= 0; --i) {
                rows.SetRecNo(badRows[i]);
                rows.Delete();
            }
            // Goes back to the first record after the deletions moved the current one.
            rows.First();
            break;
        case TMessageHandler::Answer::Cancel:
            // Cancel ends the review before any question about held numbers.
            return false;
        }
    }
    // With no held numbers the user is not asked.
    return held.isEmpty() || MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                                       held.join(QLatin1Char('\n')) + QStringLiteral("\n仍要导入吗?"));
}

bool TEmployeeImport::ConfirmRows()
{
    if (!ReviewIdentityNumbers())
        return false;
    // The snapshot is taken before this import's own numbers are added to holders, so
    // m_numbersHeld holds only numbers already stored in the database.
    QHash<QString, QString> holders = StoredFileNumbers();
    m_numbersHeld.clear();
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        m_numbersHeld.insert(it.key());
    const TDataSet& rows = m_set->DataSet();
    const int code = rows.FieldByName(QStringLiteral("Code"))->Index();
    const int name = rows.FieldByName(QStringLiteral("Name"))->Index();
    QStringList lines;
    int found = 0;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const QString number = rows.Value(r, code).toString().trimmed();
        if (number.isEmpty())
            continue;
        // A code counts as held when it is stored or an earlier row has it. The first row with a
        // code becomes its holder for later rows.
        if (const auto holder = holders.constFind(number); holder != holders.constEnd()) {
            if (++found <= kFileNumbersShown)
                lines << QStringLiteral("%1的档案号 %2 已被 %3 使用").arg(RowName(r), number, *holder);
        } else {
            holders.insert(number, QStringLiteral("%1的%2").arg(RowName(r), rows.Value(r, name).toString()));
        }
    }
    if (found == 0)
        return true;
    if (found > kFileNumbersShown)
        lines << QStringLiteral("等 %1 行").arg(found);
    return MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                     lines.join(QLatin1Char('\n')) + QStringLiteral("\n仍要导入吗?"));
}

void TEmployeeImport::BeforeSaving(int rows)
{
    TDatabase& db = AppDatabase();
    // Two imports at the same moment: the second waits here until the first has ended and
    // then finds its file numbers.
    db.LockKeys(QStringLiteral("empjoin.code"));
    // Read after the lock is taken, so it sees numbers that another import wrote in the meantime.
    const QHash<QString, QString> holders = StoredFileNumbers();
    const TDataSet& set = m_set->DataSet();
    const int code = set.FieldByName(QStringLiteral("Code"))->Index();
    QStringList lines;
    int found = 0;
    for (int r = 0; r < set.RecordCount(); ++r) {
        const QString number = set.Value(r, code).toString().trimmed();
        const auto holder = holders.constFind(number);
        // A code conflicts only when it is stored now but was not stored when the user confirmed.
        // Codes the user already accepted, and repeats among this import's own rows, pass.
        if (number.isEmpty() || holder == holders.constEnd() || m_numbersHeld.contains(number))
            continue;
        if (++found <= kFileNumbersShown)
            lines << QStringLiteral("%1的档案号 %2 已被 %3 使用").arg(RowName(r), number, *holder);
    }
    if (found > 0) {
        if (found > kFileNumbersShown)
            lines << QStringLiteral("等 %1 行").arg(found);
        // Throwing here happens before SaveRow runs for any row.
        throw TQmError(QStringLiteral("以下档案号刚刚被其他用户录入或导入, 没有导入任何数据:\n") +
                       lines.join(QLatin1Char('\n')));
    }
    // Reserves one employee key per row to be saved. This comes after the check, so a refused
    // import reserves none.
    db.ReserveKeys(QStringLiteral("employee"), rows);
}

bool TEmployeeImport::SaveRow()
{
    // Saves the set's current row, person and employment together, through TEmponSet::SaveCurrent.
    return m_set->SaveCurrent();
}

#include "personnel/TDepartmentSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

std::unique_ptr<TDepartmentSet> g_departments;

const QString kTable = QStringLiteral("department");

bool IsTwoDigits(const QString& suffix)
{
    return suffix.size() == 2 && std::all_of(suffix.cbegin(), suffix.cend(),
                                             [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QVariant NullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

TDepartmentSet& Departments()
{
    if (!g_departments) {
        g_departments = std::make_unique<TDepartmentSet>();
        qAddPostRoutine([] { g_departments.reset(); });
    }
    return *g_departments;
}

TDepartmentSet::TDepartmentSet(TDatabase* db) : m_db(db ? db : &AppDatabase())
{
    m_code = AddFieldDef(TFieldKind::WideString, QStringLiteral("Code"), 50, true, QStringLiteral("编码"));
    m_name = AddFieldDef(TFieldKind::WideString, QStringLiteral("Name"), kNameSize, true, QStringLiteral("类别名称"));
    m_note = AddFieldDef(TFieldKind::WideString, QStringLiteral("Note"), 50, true, QStringLiteral("备注"));
    m_fatherIdx = AddField(TFieldKind::Integer, QStringLiteral("FatherIdx"), true, QStringLiteral("父节点位置"));
    m_path = AddFieldDef(TFieldKind::WideString, QStringLiteral("Path"), 250, true, QStringLiteral("类别全称"));
}

QString TDepartmentSet::ParentCode(const QString& code)
{
    return code.left(qMax(0, code.size() - 2));
}

void TDepartmentSet::LoadAll()
{
    struct Row
    {
        QString code, name;
        QVariant note;
        int version;
    };
    std::vector<Row> rows;
    {
        QSqlQuery query =
            m_db->OpenQuery(QStringLiteral("select Code, Name, [Note], RowVer from department order by Code"));
        while (query.next())
            rows.push_back(
                {query.value(0).toString(), query.value(1).toString(), query.value(2), query.value(3).toInt()});
    }
    // Codes are compared as the engines compare digit texts; sorting here keeps the positions
    // independent of the database's collation.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.code < b.code; });

    m_byCode.clear();
    m_byCode.reserve(qsizetype(rows.size()));
    for (const Row& row : rows)
        m_byCode.insert(row.code, Entry{row.name, QString(), row.version});

    // A path names every level that exists: a top-level department is its bare name, a lower
    // one starts with a backslash and adds a backslash and the name of each level
    // ("\\总部\财务部"); a missing level is skipped.
    for (auto it = m_byCode.begin(); it != m_byCode.end(); ++it) {
        const QString& code = it.key();
        const int levels = int(code.size() / 2);
        if (levels <= 1) {
            it->path = it->name;
            continue;
        }
        QString path = QStringLiteral("\\");
        for (int k = 1; k <= levels; ++k) {
            const auto level = m_byCode.constFind(code.left(2 * k));
            if (level != m_byCode.cend())
                path += QLatin1Char('\\') + level->name;
        }
        it->path = path;
    }

    TDataSet& data = DataSet();
    data.DisableControls();
    data.Close();
    data.CreateDataSet();
    std::vector<QString> codes;
    codes.reserve(rows.size());
    for (const Row& row : rows)
        codes.push_back(row.code);
    for (const Row& row : rows) {
        // FatherIdx: how many codes sort at or before the parent's code, i.e. the 1-based
        // position of the parent in this list; 0 for a top-level department.
        const QString parent = ParentCode(row.code);
        const int fatherIdx =
            parent.isEmpty() ? 0 : int(std::upper_bound(codes.cbegin(), codes.cend(), parent) - codes.cbegin());
        data.Append();
        data.SetCurrentValue(m_code->Index(), row.code);
        data.SetCurrentValue(m_name->Index(), row.name);
        data.SetCurrentValue(m_note->Index(), row.note);
        data.SetCurrentValue(m_fatherIdx->Index(), fatherIdx);
        data.SetCurrentValue(m_path->Index(), m_byCode.value(row.code).path);
        data.Post();
    }
    data.First();
    data.EnableControls();
}

QString TDepartmentSet::PathOf(const QString& code) const
{
    const auto it = m_byCode.constFind(code);
    return it == m_byCode.cend() ? QString() : it->path;
}

QString TDepartmentSet::NameOf(const QString& code) const
{
    const auto it = m_byCode.constFind(code);
    return it == m_byCode.cend() ? QString() : it->name;
}

QString TDepartmentSet::CheckedName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw TQmError(QStringLiteral("部门名称不能为空."));
    if (trimmed.size() > kNameSize)
        throw TQmError(QStringLiteral("部门名称最多%1个字.").arg(kNameSize));
    return trimmed;
}

QString TDepartmentSet::AddChild(const QString& parentCode, const QString& name)
{
    const QString checkedName = CheckedName(name);
    QString code;
    {
        TTransaction transaction(*m_db);
        // Held until the transaction ends: another workstation adding a department waits here
        // and then reads the code written by this one.
        m_db->LockKeys(kTable);
        if (!parentCode.isEmpty()) {
            QSqlQuery parent = m_db->OpenQuery(QStringLiteral("select Code from department where Code=:Code"),
                                               {DBParam(QStringLiteral("Code"), parentCode)});
            if (!parent.next())
                throw TQmError(
                    QStringLiteral("上级部门 %1 已不存在, 可能已被其他用户删除. 请刷新部门机构.").arg(parentCode));
        }
        QSqlQuery children =
            m_db->OpenQuery(QStringLiteral("select Code from department where Code like :Father order by Code desc"),
                            {DBParam(QStringLiteral("Father"), parentCode + QStringLiteral("__"))});
        QString suffix = QStringLiteral("00");
        if (children.next()) {
            const QString last = children.value(0).toString();
            const QString lastSuffix = last.right(2);
            if (!IsTwoDigits(lastSuffix))
                throw TQmError(QStringLiteral("部门编码 %1 的末两位不是数字, 无法生成新编码.").arg(last));
            const int next = lastSuffix.toInt() + 1;
            if (next >= kMaxChildren) {
                throw TQmError(
                    parentCode.isEmpty()
                        ? QStringLiteral("顶级部门的编码已用到 99, 不能再添加顶级部门.")
                        : QStringLiteral("部门 %1 的下级编码已用到 %2, 不能再添加下级部门.").arg(parentCode, last));
            }
            suffix = QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
        }
        code = parentCode + suffix;
        m_db->ExecCommand(QStringLiteral("insert into department(Code,Name,[Note])values(:Code,:Name,:Note)"),
                          {DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("Name"), checkedName),
                           DBParam(QStringLiteral("Note"), NullText())});
        TChangeLog::Inserted(*m_db, kTable, QStringLiteral("Code"), code);
        transaction.Commit();
    }
    LoadAll();
    return code;
}

void TDepartmentSet::Rename(const QString& code, const QString& name)
{
    const QString checkedName = CheckedName(name);
    // The name read with the tree is the one replaced: a rename made meanwhile on another
    // workstation is not overwritten without a word.
    TTransaction transaction(*m_db);
    const TChangeLog::TRowImage before = TChangeLog::ReadRow(*m_db, kTable, QStringLiteral("Code"), code);
    const int changed = m_db->ExecSql(
        QStringLiteral("update department set Name=:Name,[Note]=:Note,RowVer=coalesce(RowVer,0)+1 "
                       "where Code=:Code and coalesce(RowVer,0)=:RowVer"),
        {DBParam(QStringLiteral("Name"), checkedName), DBParam(QStringLiteral("Note"), NullText()),
         DBParam(QStringLiteral("Code"), code), DBParam(QStringLiteral("RowVer"), m_byCode.value(code).version)});
    if (changed != 1) {
        const bool exists = m_db->OpenQuery(QStringLiteral("select Code from department where Code=:Code"),
                                            {DBParam(QStringLiteral("Code"), code)})
                                .next();
        LoadAll();
        if (exists)
            throw TQmError(
                QStringLiteral("部门 %1 已被其他用户改名为\"%2\", 没有保存您的修改.").arg(code, NameOf(code)));
        throw TQmError(QStringLiteral("部门 %1 已不存在, 可能已被其他用户删除.").arg(code));
    }
    TChangeLog::Updated(*m_db, kTable, QStringLiteral("Code"), code, before);
    transaction.Commit();
    LoadAll();
}

void TDepartmentSet::DeleteBranch(const QString& code)
{
    // An empty code would match every department.
    if (code.isEmpty())
        throw TQmError(QStringLiteral("没有指定要删除的部门."));
    const TDBParameters branch{DBParam(QStringLiteral("Branch"), code + QLatin1Char('%'))};
    int people = 0;
    try {
        TTransaction transaction(*m_db);
        // The lock AddChild takes: the check and the delete see the same departments.
        m_db->LockKeys(kTable);
        people = PeopleInBranch(branch);
        if (people == 0) {
            m_db->ExecCommand(QStringLiteral("delete from department where Code like :Branch"), branch);
            TChangeLog::Operation(*m_db, TChangeLog::Action::Delete, kTable, code,
                                  QStringLiteral("删除部门 %1 及其下级部门").arg(NameOf(code)));
            transaction.Commit();
        }
    } catch (const TQmError& e) {
        throw TQmError::WithDetails(QStringLiteral("删除部门失败: ") + e.Message(), e.Details());
    }
    if (people > 0) {
        throw TQmError(QStringLiteral("删除类别失败，可能的原因是该类别下已有人员资料，这种情况是不能被删除的。\r\n"
                                      "该部门下有 %1 人。")
                           .arg(people));
    }
    LoadAll();
}

int TDepartmentSet::PeopleInBranch(const TDBParameters& branch) const
{
    // Every column that holds a person's department: the employment record (on-job and
    // departed people), dimissions, reinstatements, post moves (both sides) and pay months.
    // A reinstatement names its person through its dimission; one whose dimission is gone
    // still counts (as one unknown person).
    QSqlQuery query = m_db->OpenQuery(
        QStringLiteral("select count(*) from ("
                       "select EmpId from empjoin where DutyDeptId like :Branch or JoinDeptId like :Branch "
                       "union select EmpId from empjout where OutDeptId like :Branch "
                       "union select o.EmpId from empback b left join empjout o on o.Id=b.JoutId "
                       "where b.BackDeptId like :Branch "
                       "union select EmpId from postmove where DeptId1 like :Branch or DeptId2 like :Branch "
                       "union select EmpId from gz_monthemp where EmpDeptId like :Branch) people"),
        branch);
    return query.next() ? query.value(0).toInt() : 0;
}

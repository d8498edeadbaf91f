#include "data/TChangeLog.h"

#include "data/TDatabase.h"
#include "data/TTextLimits.h"
#include "data/TTransaction.h"
#include "data/ValueText.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

namespace {

QString& LoggedOperator()
{
    static QString loginId;
    return loginId;
}

thread_local int t_rowsInBulk = 0;

// Long texts keep their beginning; the log is for finding who changed what, not a copy.
constexpr int kLoggedTextLength = 100;

bool IsSchemaTable(const QString& table)
{
    for (const TTableDef& t : TTextLimits::Tables())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsLoggedColumn(const QString& column)
{
    return column.compare(QStringLiteral("RowVer"), Qt::CaseInsensitive) != 0;
}

// The person a row belongs to: its EmpId (TrnEmpid in training), or its own key in employee.
int PersonOfRow(const QString& table, const QVariant& key, const TChangeLog::TRowImage& row)
{
    if (table.compare(QStringLiteral("employee"), Qt::CaseInsensitive) == 0)
        return key.toInt();
    for (const auto& [column, value] : row)
        if (column.compare(QStringLiteral("EmpId"), Qt::CaseInsensitive) == 0 ||
            column.compare(QStringLiteral("TrnEmpid"), Qt::CaseInsensitive) == 0)
            return value.toInt();
    return 0;
}

// Passwords are stored as hashes; the log says that one changed, never what it is.
bool IsSecretColumn(const QString& column)
{
    return column.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0;
}

bool SameLoggedValue(const QVariant& a, const QVariant& b)
{
    // A null and an empty text read alike in every window: not a change.
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return PlainValueText(a) == PlainValueText(b);
}

} // namespace

TChangeLog::RowsInBulk::RowsInBulk()
{
    ++t_rowsInBulk;
}

TChangeLog::RowsInBulk::~RowsInBulk()
{
    --t_rowsInBulk;
}

QString TChangeLog::ActionText(Action action)
{
    return ActionTexts().value(static_cast<int>(action));
}

QStringList TChangeLog::ActionTexts()
{
    return {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"),
            QStringLiteral("备份"), QStringLiteral("恢复"), QStringLiteral("清理"),
            QStringLiteral("导入"), QStringLiteral("锁定"), QStringLiteral("解锁")};
}

void TChangeLog::SetOperator(const QString& loginId)
{
    LoggedOperator() = loginId;
}

QString TChangeLog::Operator()
{
    return LoggedOperator();
}

QString TChangeLog::Workstation()
{
    static const QString name = QSysInfo::machineHostName();
    return name;
}

TChangeLog::TRowImage TChangeLog::ReadRow(TDatabase& db, const QString& table, const QString& keyColumn,
                                          const QVariant& key)
{
    TRowImage image;
    if (t_rowsInBulk > 0 || !IsSchemaTable(table))
        return image;
    QSqlQuery q =
        db.OpenQuery(QStringLiteral("select * from %1 where %2=:Id").arg(table, keyColumn), {DBParam("Id", key)});
    if (!q.next())
        return image;
    const QSqlRecord record = q.record();
    image.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        image.append({record.fieldName(i), q.value(i)});
    return image;
}

void TChangeLog::Inserted(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    const TRowImage row = ReadRow(db, table, keyColumn, key);
    Write(db, Action::Insert, table, key.toString(), PersonOfRow(table, key, row), {}, {});
}

void TChangeLog::Updated(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                         const TRowImage& before)
{
    const TRowImage after = ReadRow(db, table, keyColumn, key);
    QList<TFieldChange> changes;
    for (const auto& [column, value] : after) {
        if (!IsLoggedColumn(column))
            continue;
        QVariant old;
        for (const auto& [oldColumn, oldValue] : before)
            if (oldColumn.compare(column, Qt::CaseInsensitive) == 0)
                old = oldValue;
        if (SameLoggedValue(old, value))
            continue;
        if (IsSecretColumn(column))
            changes.append({column, QString(), QStringLiteral("(已更改)")});
        else
            changes.append({column, ValueForLog(old), ValueForLog(value)});
    }
    if (changes.isEmpty())
        return;
    Write(db, Action::Update, table, key.toString(), PersonOfRow(table, key, after), changes, {});
}

void TChangeLog::Deleted(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before)
{
    QList<TFieldChange> changes;
    for (const auto& [column, value] : before)
        if (IsLoggedColumn(column) && !IsSecretColumn(column) && !PlainValueText(value).isEmpty())
            changes.append({column, ValueForLog(value), QString()});
    Write(db, Action::Delete, table, key.toString(), PersonOfRow(table, key, before), changes, {});
}

void TChangeLog::Operation(TDatabase& db, Action action, const QString& table, const QString& key, const QString& note,
                           int empId)
{
    Write(db, action, table, key, empId, {}, note);
}

void TChangeLog::FieldsChanged(TDatabase& db, const QString& table, const QString& key, int empId,
                               const QList<TFieldChange>& changes)
{
    if (!changes.isEmpty())
        Write(db, Action::Update, table, key, empId, changes, {});
}

void TChangeLog::ReserveRows(TDatabase& db, int count)
{
    if (count > 1)
        db.ReserveKeys(QString::fromLatin1(kTable), count);
}

QString TChangeLog::ValueForLog(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        const qsizetype size = value.toByteArray().size();
        return size == 0 ? QString() : QStringLiteral("(图片或文件, %1 字节)").arg(size);
    }
    const QString text = PlainValueText(value);
    if (text.size() <= kLoggedTextLength)
        return text;
    return text.left(kLoggedTextLength) + QStringLiteral("…(共 %1 字)").arg(text.size());
}

QString TChangeLog::EncodeChanges(const QList<TFieldChange>& changes)
{
    if (changes.isEmpty())
        return {};
    QJsonArray all;
    for (const TFieldChange& c : changes)
        all.append(QJsonArray{c.field, c.oldValue, c.newValue});
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

QList<TChangeLog::TFieldChange> TChangeLog::DecodeChanges(const QString& text)
{
    QList<TFieldChange> changes;
    const QJsonArray all = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const auto& item : all) {
        const QJsonArray c = item.toArray();
        changes.append({c.at(0).toString(), c.at(1).toString(), c.at(2).toString()});
    }
    return changes;
}

void TChangeLog::Write(TDatabase& db, Action action, const QString& table, const QString& key, int empId,
                       const QList<TFieldChange>& changes, const QString& note)
{
    if (t_rowsInBulk > 0 && action != Action::Import)
        return;
    TTransaction transaction(db);
    QString code;
    QString name;
    if (empId > 0) {
        QSqlQuery q = db.OpenQuery(
            QStringLiteral("select e.Name, j.Code from employee e left join empjoin j on j.EmpId=e.Id where e.Id=:Id"),
            {DBParam("Id", empId)});
        if (q.next()) {
            name = q.value(0).toString();
            code = q.value(1).toString();
        }
    }
    // The server's clock where there is a server, so that the workstations' rows agree.
    QString at = QStringLiteral(":At");
    TDBParameters params;
    if (db.Engine() == TDbEngine::PostgreSql)
        at = QStringLiteral("localtimestamp(0)");
    else if (db.Engine() == TDbEngine::SqlServer)
        at = QStringLiteral("GetDate()");
    else
        params << DBParam("At", QDateTime(QDate::currentDate(),
                                          QTime::fromMSecsSinceStartOfDay(QTime::currentTime().msecsSinceStartOfDay() /
                                                                          1000 * 1000)));
    const int id = db.NewId(QString::fromLatin1(kTable));
    params << DBParam("Id", id) << DBParam("LoginId", Operator()) << DBParam("Workstation", Workstation())
           << DBParam("TableName", table) << DBParam("RecordKey", key.left(64))
           << DBParam("EmpId", empId > 0 ? QVariant(empId) : QVariant()) << DBParam("EmpCode", code)
           << DBParam("EmpName", name) << DBParam("Operation", ActionText(action))
           << DBParam("Changes", EncodeChanges(changes)) << DBParam("Detail", note.left(255));
    db.ExecSql(QStringLiteral("insert into changelog(Id, At, LoginId, Workstation, TableName, RecordKey, EmpId, "
                              "EmpCode, EmpName, Operation, Changes, Detail)values(:Id, %1, :LoginId, :Workstation, "
                              ":TableName, :RecordKey, :EmpId, :EmpCode, :EmpName, :Operation, :Changes, :Detail)")
                   .arg(at),
               params);
    transaction.Commit();
}

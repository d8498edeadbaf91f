#include "data/TChangeLog.h"

#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TField.h"
#include "data/TSqlDialect.h"
#include "data/TTextLimits.h"
#include "data/TTransaction.h"
#include "data/ValueText.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <optional>

namespace {

QString& LoggedOperator()
{
    static QString loginId;
    return loginId;
}

thread_local int t_rowsInBulk = 0;

// Long texts keep their beginning; the log is for finding who changed what, not a copy.
constexpr int kLoggedTextLength = 100;

// The columns of a table of the schema, by their names in lower case with the schema's
// spelling (PostgreSQL names every column in lower case); null for a table the schema does
// not hold (a pay set's). Every save asks; the tables found are remembered (the list only
// grows at start-up).
const QHash<QString, QString>* SchemaColumns(const QString& table)
{
    thread_local QHash<QString, QHash<QString, QString>> found;
    if (const auto it = found.constFind(table); it != found.cend())
        return &*it;
    for (const TTableDef& t : TTextLimits::Tables())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            QHash<QString, QString> columns;
            for (const TColumnDef& c : t.columns)
                columns.insert(c.name.toLower(), c.name);
            return &*found.insert(table, columns);
        }
    return nullptr;
}

bool IsSchemaTable(const QString& table)
{
    return SchemaColumns(table) != nullptr;
}

bool IsLoggedColumn(const QString& column)
{
    return column.compare(QStringLiteral("RowVer"), Qt::CaseInsensitive) != 0;
}

bool IsPersonColumn(const QString& column)
{
    return column.compare(QStringLiteral("EmpId"), Qt::CaseInsensitive) == 0 ||
           column.compare(QStringLiteral("TrnEmpid"), Qt::CaseInsensitive) == 0;
}

// The person a row belongs to: its EmpId (TrnEmpid in training), or its own key in the
// tables keyed by the person (the person, the employment, the photo).
int PersonOfRow(const QString& table, const QVariant& key, const TChangeLog::TRowImage& row)
{
    for (const char* keyedByPerson : {"employee", "empjoin", "photo"})
        if (table.compare(QLatin1String(keyedByPerson), Qt::CaseInsensitive) == 0)
            return key.toInt();
    for (const auto& [column, value] : row)
        if (IsPersonColumn(column))
            return value.toInt();
    return 0;
}

// Passwords are stored as hashes; the log says that one changed, never what it is.
bool IsSecretColumn(const QString& column)
{
    return column.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0;
}

// A JSON string (RFC 8259): quotes, backslashes and control characters escaped. The log
// writes its JSON texts itself: a pay sheet's thousand rows took QJsonDocument 3 ms,
// this 0.7 ms.
void AppendJsonString(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    qsizetype plain = 0; // the start of the run not yet copied
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'"' && c != u'\\' && c >= 0x20)
            continue;
        out += QStringView(text).mid(plain, i - plain);
        out += QLatin1Char('\\');
        if (c == u'"' || c == u'\\')
            out += QChar(c);
        else
            out += QStringLiteral("u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        plain = i + 1;
    }
    out += QStringView(text).mid(plain);
    out += QLatin1Char('"');
}

// The changed fields as the log's Changes column holds them: [["field","old","new"],...].
void AppendChanges(QString& out, const QList<TChangeLog::TFieldChange>& changes)
{
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < changes.size(); ++i) {
        out += i == 0 ? QLatin1String("[") : QLatin1String(",[");
        AppendJsonString(out, changes[i].field);
        out += QLatin1Char(',');
        AppendJsonString(out, changes[i].oldValue);
        out += QLatin1Char(',');
        AppendJsonString(out, changes[i].newValue);
        out += QLatin1Char(']');
    }
    out += QLatin1Char(']');
}

bool SameLoggedValue(const QVariant& a, const QVariant& b)
{
    // Values of one field mostly are of one type and unchanged: compared as they are first.
    if (a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b)
        return true;
    // A flag written as true or false is stored as 1 or 0 on some engines.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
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
    const QHash<QString, QString>* columns = t_rowsInBulk > 0 ? nullptr : SchemaColumns(table);
    if (!columns)
        return image;
    QSqlQuery q =
        db.OpenQuery(QStringLiteral("select * from %1 where %2=:Id").arg(table, keyColumn), {DBParam("Id", key)});
    if (!q.next())
        return image;
    const QSqlRecord record = q.record();
    image.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        image.append({columns->value(record.fieldName(i).toLower(), record.fieldName(i)), q.value(i)});
    return image;
}

TChangeLog::TRowImage TChangeLog::RowBefore(TDatabase& db, const QString& table, const QString& keyColumn,
                                            const QVariant& key, const TDataSet& row, const TDBParameters& written)
{
    // The cached row serves only when it was read at the version the update checks (an
    // editor may hand a newer version, read by key, over an older list row).
    const TField* version = row.FindField(QStringLiteral("RowVer"));
    if (row.GetState() != TDataSet::State::Edit || row.RecNo() < 0 || !version ||
        row.Value(row.RecNo(), version->Index()).toInt() != version->Value().toInt())
        return ReadRow(db, table, keyColumn, key);
    TRowImage image;
    if (t_rowsInBulk > 0 || !IsSchemaTable(table))
        return image;
    image.reserve(written.size());
    for (const TDBParameter& p : written) {
        const TField* field = row.FindField(p.Name);
        if (field && !field->Calculated() && p.Name.compare(keyColumn, Qt::CaseInsensitive) != 0)
            image.append({p.Name, row.Value(row.RecNo(), field->Index())});
    }
    return image;
}

void TChangeLog::Inserted(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    const TRowImage row = ReadRow(db, table, keyColumn, key);
    Write(db, Action::Insert, table, key.toString(), PersonOfRow(table, key, row), {}, {});
}

void TChangeLog::Inserted(TDatabase& db, const QString& table, const QVariant& key, const TDBParameters& written,
                          int empId)
{
    if (t_rowsInBulk > 0 || !IsSchemaTable(table))
        return;
    TRowImage row;
    for (const TDBParameter& p : written)
        if (IsPersonColumn(p.Name))
            row.append({p.Name, p.Value});
    Write(db, Action::Insert, table, key.toString(), empId > 0 ? empId : PersonOfRow(table, key, row), {}, {});
}

void TChangeLog::Updated(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                         const TRowImage& before)
{
    LogUpdate(db, table, key, before, ReadRow(db, table, keyColumn, key));
}

void TChangeLog::Updated(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before,
                         const TDBParameters& written, int empId)
{
    if (before.isEmpty())
        return; // not a table of the schema, or rows in bulk
    TRowImage after = before;
    // A row image taken from the written values lists them in their order: matched in one pass.
    qsizetype next = 0;
    for (auto& [column, value] : after) {
        qsizetype at = next;
        while (at < written.size() && written[at].Name != column)
            ++at;
        if (at == written.size()) { // columns in another order (a row read from the table)
            at = 0;
            while (at < written.size() && written[at].Name.compare(column, Qt::CaseInsensitive) != 0)
                ++at;
        }
        if (at < written.size()) {
            value = written[at].Value;
            next = at + 1;
        }
    }
    LogUpdate(db, table, key, before, after, empId);
}

void TChangeLog::LogUpdate(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before,
                           const TRowImage& after, int empId)
{
    QList<TFieldChange> changes;
    for (int i = 0; i < after.size(); ++i) {
        const auto& [column, value] = after[i];
        if (!IsLoggedColumn(column))
            continue;
        QVariant old;
        if (i < before.size() && before[i].first == column) {
            old = before[i].second; // the same columns in the same order: no search
        } else {
            for (const auto& [oldColumn, oldValue] : before)
                if (oldColumn.compare(column, Qt::CaseInsensitive) == 0)
                    old = oldValue;
        }
        if (SameLoggedValue(old, value))
            continue;
        if (value.typeId() == QMetaType::Bool && !old.isNull() && old.isValid())
            old = old.toBool(); // shown as 是 or 否 like the value written
        if (IsSecretColumn(column))
            changes.append({column, QString(), QStringLiteral("(已更改)")});
        else
            changes.append({column, ValueForLog(old), ValueForLog(value)});
    }
    if (changes.isEmpty())
        return;
    Write(db, Action::Update, table, key.toString(), empId > 0 ? empId : PersonOfRow(table, key, after), changes, {});
}

void TChangeLog::Deleting(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key, int empId)
{
    if (t_rowsInBulk == 0)
        Deleted(db, table, key, ReadRow(db, table, keyColumn, key), empId);
}

void TChangeLog::Deleted(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before, int empId)
{
    QList<TFieldChange> changes;
    for (const auto& [column, value] : before)
        if (IsLoggedColumn(column) && !IsSecretColumn(column) && !PlainValueText(value).isEmpty())
            changes.append({column, ValueForLog(value), QString()});
    Write(db, Action::Delete, table, key.toString(), empId > 0 ? empId : PersonOfRow(table, key, before), changes, {});
}

void TChangeLog::Operation(TDatabase& db, Action action, const QString& table, const QString& key, const QString& note,
                           int empId)
{
    Write(db, action, table, key, empId, {}, note);
}

void TChangeLog::RowsChanged(TDatabase& db, const QString& table, const QList<TRowChange>& rows)
{
    if (t_rowsInBulk == 0)
        WriteRows(db, PrepareRows(table, rows));
}

TChangeLog::TPreparedRows TChangeLog::PrepareRows(const QString& table, const QList<TRowChange>& rows)
{
    TPreparedRows prepared{table, {}, {}};
    if (t_rowsInBulk > 0)
        return prepared;
    QString& json = prepared.json;
    for (const TRowChange& row : rows) {
        if (row.changes.isEmpty())
            continue;
        prepared.rows << row;
        // [key, empId, code, name, changes]: the changes an array inside the row, whose text
        // the statement takes as it stands.
        json += json.isEmpty() ? QLatin1String("[[") : QLatin1String(",[");
        AppendJsonString(json, row.key.left(64));
        json +=
            row.empId > 0 ? QLatin1Char(',') + QString::number(row.empId) + QLatin1Char(',') : QStringLiteral(",null,");
        AppendJsonString(json, row.empCode);
        json += QLatin1Char(',');
        AppendJsonString(json, row.empName);
        json += QLatin1Char(',');
        AppendChanges(json, row.changes);
        json += QLatin1Char(']');
    }
    if (!json.isEmpty())
        json += QLatin1Char(']');
    return prepared;
}

void TChangeLog::WriteRows(TDatabase& db, const TPreparedRows& prepared)
{
    if (t_rowsInBulk > 0 || prepared.rows.isEmpty())
        return;
    std::optional<TTransaction> transaction;
    if (db.TransLevel() == 0)
        transaction.emplace(db);
    const QString insert = QStringLiteral("insert into changelog(Id, At, LoginId, Workstation, TableName, RecordKey, "
                                          "EmpId, EmpCode, EmpName, Operation, Changes, Detail)");
    TDBParameters shared{DBParam("LoginId", Operator()), DBParam("Workstation", Workstation()),
                         DBParam("TableName", prepared.table), DBParam("Operation", ActionText(Action::Update))};
    const QString at = TimeOfEntry(db, shared);
    const int count = int(prepared.rows.size());
    if (db.Engine() == TDbEngine::Sqlite) {
        // json_each numbers the rows from 0.
        db.ExecSql(insert + QStringLiteral("select :First+r.key, %1, :LoginId, :Workstation, :TableName, "
                                           "json_extract(r.value, '$[0]'), json_extract(r.value, '$[1]'), "
                                           "json_extract(r.value, '$[2]'), json_extract(r.value, '$[3]'), "
                                           ":Operation, json_extract(r.value, '$[4]'), null from json_each(:Rows) r")
                                .arg(at),
                   TDBParameters(shared) << DBParam("First", db.NewId(QString::fromLatin1(kTable), count))
                                         << DBParam("Rows", prepared.json));
    } else if (db.Engine() == TDbEngine::PostgreSql) {
        // The keys a run of this session's block, so that a session's entries stay in order.
        db.ExecSql(
            insert + QStringLiteral("select :First+r.n-1, %1, :LoginId, :Workstation, :TableName, r.v->>0, "
                                    "(r.v->>1)::integer, r.v->>2, r.v->>3, :Operation, r.v->>4, null from "
                                    "json_array_elements(cast(:Rows as json)) with ordinality r(v, n)")
                         .arg(at),
            TDBParameters(shared) << DBParam("First", db.NewIdsFromBlock(QString::fromLatin1(kTable), count, 100))
                                  << DBParam("Rows", prepared.json));
    } else {
        // A round trip a statement: a hundred rows to one, their own values written as
        // literals (numbers, and texts with their quotes doubled).
        constexpr int kRowsPerStatement = 100;
        int key = db.NewId(QString::fromLatin1(kTable), count);
        const TSqlDialect& d = db.Dialect();
        for (qsizetype first = 0; first < count; first += kRowsPerStatement) {
            QStringList values;
            for (qsizetype i = first; i < std::min<qsizetype>(first + kRowsPerStatement, count); ++i) {
                const TRowChange& row = prepared.rows[i];
                values << QStringLiteral(
                              "(%1, %2, :LoginId, :Workstation, :TableName, %3, %4, %5, %6, :Operation, %7, null)")
                              .arg(QString::number(key++), at, d.TextLiteral(row.key.left(64)),
                                   row.empId > 0 ? QString::number(row.empId) : QStringLiteral("null"),
                                   d.TextLiteral(row.empCode), d.TextLiteral(row.empName),
                                   d.TextLiteral(EncodeChanges(row.changes)));
            }
            db.ExecSql(insert + QStringLiteral("values") + values.join(QLatin1Char(',')), shared);
        }
    }
    if (transaction)
        transaction->Commit();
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
    QString text;
    AppendChanges(text, changes);
    return text;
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

QString TChangeLog::TimeOfEntry(TDatabase& db, TDBParameters& params)
{
    // The server's clock where there is a server, so that the workstations' rows agree.
    if (db.Engine() == TDbEngine::PostgreSql)
        return QStringLiteral("localtimestamp(0)");
    if (db.Engine() == TDbEngine::SqlServer)
        return QStringLiteral("GetDate()");
    params << DBParam(
        "At", QDateTime(QDate::currentDate(),
                        QTime::fromMSecsSinceStartOfDay(QTime::currentTime().msecsSinceStartOfDay() / 1000 * 1000)));
    return QStringLiteral(":At");
}

void TChangeLog::Write(TDatabase& db, Action action, const QString& table, const QString& key, int empId,
                       const QList<TFieldChange>& changes, const QString& note)
{
    if (t_rowsInBulk > 0 && action != Action::Import)
        return;
    // Inside the change's transaction the entry needs no savepoint of its own.
    std::optional<TTransaction> transaction;
    if (db.TransLevel() == 0)
        transaction.emplace(db);
    // One statement: the key and the person's file number and name are taken inside it.
    TDBParameters params;
    const QString at = TimeOfEntry(db, params);
    QString id = QStringLiteral(":Id");
    if (db.Engine() == TDbEngine::Sqlite) {
        // A transaction holds the file for writing from its start: the next key is the
        // largest one plus one.
        id = QStringLiteral("(select coalesce(max(Id),0)+1 from changelog)");
    } else {
        params << DBParam("Id", db.NewIdFromBlock(QString::fromLatin1(kTable), 100));
    }
    QString person = QStringLiteral(":EmpCode, :EmpName");
    if (empId > 0) {
        person = QStringLiteral("(select Code from empjoin where EmpId=:CodeOf), (select Name from employee where "
                                "Id=:NameOf)");
        params << DBParam("CodeOf", empId) << DBParam("NameOf", empId);
    } else {
        params << DBParam("EmpCode", QString()) << DBParam("EmpName", QString());
    }
    params << DBParam("LoginId", Operator()) << DBParam("Workstation", Workstation()) << DBParam("TableName", table)
           << DBParam("RecordKey", key.left(64)) << DBParam("EmpId", empId > 0 ? QVariant(empId) : QVariant())
           << DBParam("Operation", ActionText(action)) << DBParam("Changes", EncodeChanges(changes))
           << DBParam("Detail", note.left(255));
    db.ExecSql(QStringLiteral("insert into changelog(Id, At, LoginId, Workstation, TableName, RecordKey, EmpId, "
                              "EmpCode, EmpName, Operation, Changes, Detail)values(%1, %2, :LoginId, :Workstation, "
                              ":TableName, :RecordKey, :EmpId, %3, :Operation, :Changes, :Detail)")
                   .arg(id, at, person),
               params);
    if (transaction)
        transaction->Commit();
}

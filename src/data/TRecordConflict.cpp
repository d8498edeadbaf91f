#include "data/TRecordConflict.h"

#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/ValueText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString ConflictMessage(bool deleted)
{
    return deleted ? QStringLiteral("该记录已被其他用户删除")
                   : QStringLiteral("该记录已被其他用户修改, 为免覆盖他人的修改, 本次没有保存。\r\n"
                                    "您的修改仍在窗口中: 请记下后刷新, 再重新修改。");
}

bool IsVersionParameter(const QString& name)
{
    for (const char* skipped : {"Id", "RowVer", "NewVer"})
        if (name.compare(QLatin1String(skipped), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TRecordConflict::TRecordConflict(bool deleted, QList<Difference> differences)
    : TQmError(ConflictMessage(deleted)), m_deleted(deleted), m_differences(std::move(differences))
{
}

TRecordConflict::TRecordConflict(const QString& message, QList<Difference> differences)
    : TQmError(message), m_deleted(false), m_differences(std::move(differences))
{
}

QString TRecordConflict::VersionedUpdate(const QString& updateSql)
{
    // Every save asks for the same few statements: rewrite each once.
    thread_local QHash<QString, QString> rewritten;
    if (const auto found = rewritten.constFind(updateSql); found != rewritten.cend())
        return *found;
    static const QRegularExpression where(QStringLiteral("\\s+where\\s+"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch last;
    for (auto it = where.globalMatch(updateSql); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        throw TQmError(QStringLiteral("更新语句缺少条件: %1").arg(updateSql));
    return *rewritten.insert(updateSql, updateSql.left(last.capturedStart()) + QStringLiteral(",RowVer=:NewVer") +
                                            last.captured() + QStringLiteral("(") + updateSql.mid(last.capturedEnd()) +
                                            QStringLiteral(") and coalesce(RowVer,0)=:RowVer"));
}

void TRecordConflict::Update(TDatabase& db, const QString& table, const QString& keyColumn, const QString& updateSql,
                             TDBParameters params, TDataSet& row)
{
    TField* versionField = row.FieldByName(QStringLiteral("RowVer"));
    const int version = versionField->AsInteger();
    int id = 0;
    for (const TDBParameter& p : params)
        if (p.Name.compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0)
            id = p.Value.toInt();
    params << DBParam("RowVer", version) << DBParam("NewVer", version + 1);
    if (db.ExecSql(VersionedUpdate(updateSql), params) != 1)
        Raise(db, table, keyColumn, id, params, &row);
    versionField->SetValue(version + 1);
}

void TRecordConflict::Raise(TDatabase& db, const QString& table, const QString& keyColumn, int id,
                            const TDBParameters& params, const TDataSet* row)
{
    QSqlQuery q =
        db.OpenQuery(QStringLiteral("select * from %1 where %2=:Id").arg(table, keyColumn), {DBParam("Id", id)});
    if (!q.next())
        throw TRecordConflict(true, {});
    const QSqlRecord stored = q.record();
    QList<Difference> differences;
    for (const TDBParameter& p : params) {
        const int at = stored.indexOf(p.Name);
        if (at < 0 || IsVersionParameter(p.Name) || p.Name.compare(keyColumn, Qt::CaseInsensitive) == 0)
            continue;
        const TField* field = row ? row->FindField(p.Name) : nullptr;
        const QVariant storedValue = field ? field->Coerce(stored.value(at)) : stored.value(at);
        const QVariant mineValue = field ? field->Coerce(p.Value) : p.Value;
        const QString storedText = PlainValueText(storedValue);
        const QString mineText = PlainValueText(mineValue);
        if (storedText != mineText)
            differences << Difference{field ? field->DisplayLabel() : p.Name, mineText, storedText};
    }
    throw TRecordConflict(false, std::move(differences));
}

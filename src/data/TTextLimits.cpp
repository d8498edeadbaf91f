#include "data/TTextLimits.h"

#include "data/TDataSet.h"
#include "data/TQmError.h"

#include <QRegularExpression>
#include <atomic>

namespace TTextLimits {

namespace {

// Two connections may prepare their databases on two threads at once.
std::atomic<const QList<TTableDef>*> g_tables = nullptr;

const TTableDef* FindTable(const QString& name)
{
    const QList<TTableDef>* tables = g_tables.load();
    if (!tables)
        return nullptr;
    for (const TTableDef& t : *tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// A text or memo column of the table, or nullptr.
const TColumnDef* FindTextColumn(const TTableDef& table, const QString& name)
{
    for (const TColumnDef& c : table.columns)
        if ((c.type == TColumnType::Text || c.type == TColumnType::Memo) &&
            c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

int SizeOf(const TColumnDef& column)
{
    return column.type == TColumnType::Text ? column.size : 0;
}

} // namespace

void SetTables(const QList<TTableDef>* tables)
{
    g_tables = tables;
}

const QList<TTableDef>& Tables()
{
    static const QList<TTableDef> none;
    const QList<TTableDef>* tables = g_tables.load();
    return tables ? *tables : none;
}

int MaxLength(const QString& table, const QString& column)
{
    const TTableDef* t = FindTable(table);
    const TColumnDef* c = t ? FindTextColumn(*t, column) : nullptr;
    return c ? SizeOf(*c) : 0;
}

void CheckText(const QString& label, const QVariant& value, int maxLength)
{
    if (value.isNull())
        return;
    const QString text = value.toString();
    if (text.contains(QChar(0)))
        throw TQmError(QStringLiteral("%1 含有不能保存的字符(NUL)。").arg(label));
    if (maxLength > 0 && text.size() > maxLength)
        throw TQmError(QStringLiteral("%1 太长: 最多 %2 个字符, 现有 %3 个。")
                           .arg(label, QString::number(maxLength), QString::number(text.size())));
}

void CheckValues(const QString& table, const TDBParameters& values, const TDataSet* labels)
{
    const TTableDef* t = FindTable(table);
    if (!t)
        return;
    for (const TDBParameter& p : values) {
        const TColumnDef* c = FindTextColumn(*t, p.Name);
        if (!c)
            continue;
        const TField* field = labels ? labels->FindField(p.Name) : nullptr;
        CheckText(field ? field->DisplayLabel() : c->name, p.Value, SizeOf(*c));
    }
}

void CheckStatement(const QString& sql, const TDBParameters& values)
{
    if (!g_tables.load() || values.isEmpty())
        return;
    static thread_local const QRegularExpression written(QStringLiteral("^\\s*(?:insert\\s+into|update)\\s+\\[?(\\w+)"),
                                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = written.match(sql);
    if (m.hasMatch())
        CheckValues(m.captured(1), values);
}

} // namespace TTextLimits

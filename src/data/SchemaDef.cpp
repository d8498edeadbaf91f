#include "data/SchemaDef.h"

namespace SchemaDef {

TColumnDef col(const char* name, TColumnType type, int size)
{
    TColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}

TColumnDef rowVersion()
{
    return col("RowVer", T::Integer);
}

TColumnDef text(const char* name, int size)
{
    return col(name, T::Text, size);
}

TColumnDef key(const char* name, TColumnType type, int size)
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
void index(TTableDef& t, const QStringList& columns, bool unique)
{
    TIndexDef ix;
    ix.name = (unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + t.name + QLatin1Char('_') +
              columns.join(QLatin1Char('_'));
    ix.columns = columns;
    ix.unique = unique;
    t.indexes.append(ix);
}

void uniqueIndex(TTableDef& t, const QStringList& columns)
{
    index(t, columns, true);
}

QVariant emptyText()
{
    return QVariant(QString::fromUtf8(""));
}

QVariant str(const char* utf8)
{
    return QVariant(QString::fromUtf8(utf8));
}

QVariant lines(std::initializer_list<const char*> choices)
{
    QStringList out;
    for (const char* c : choices)
        out << QString::fromUtf8(c);
    return QVariant(out.join(QStringLiteral("\r\n")));
}

} // namespace SchemaDef

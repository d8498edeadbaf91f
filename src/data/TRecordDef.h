#pragma once

#include "data/TField.h"
#include "data/TSchema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The one description of an entity's record: every column of its table and of its list
// statement, each with its kind, length, caption and the member of the value record it
// maps to. The table of the schema, the store's fields, the insert and update statements
// and the copying between a record and a row all follow from it, so that a new field of an
// entity is one line here (and its control in the editor).
//
// Columns come in the order the list shows them. The key column names the record's key
// member; when it is not called Id, the list statement also returns it as Id (the key every
// list reads) and the store holds both. A listed column comes from the list statement's
// joins only (the person's file number and name), a table-only column from the table only
// (kept by statements of its own).
template <typename R> class TRecordDef
{
public:
    enum class Role
    {
        Key,
        Stored,   // in the table and the store
        Listed,   // in the list statement only
        TableOnly // in the table only
    };
    struct Column
    {
        QString name;
        TColumnType type = TColumnType::Integer;
        int size = 0;             // texts: the length in characters
        QString caption;          // empty: a hidden field
        bool visible = true;      // false: hidden although it has a caption (the column chooser offers it)
        bool ownField = false;    // the store makes the field itself (a lookup pair with it, say)
        bool emptyAsNull = false; // an empty text is written as null
        bool readOnly = false;    // a calculated field of the store: read into the record, never written
        Role role = Role::Stored;
        bool notNull = false;
        std::function<QVariant(const R&)> get; // empty: no member
        std::function<void(R&, const QVariant&)> set;
    };

    explicit TRecordDef(const char* table) : m_table(QString::fromLatin1(table)) {}

    // The key: a hidden column of the lists (officers scan names and dates, not keys); the
    // caption names it in the column chooser.
    template <typename M> TRecordDef& Key(const char* name, M R::*member, const char* caption = nullptr)
    {
        Add(name, TColumnType::Integer, 0, member, caption, Role::Key, true);
        return Hidden();
    }
    // The table keeps RowVer, the version every save raises (see TEntitySet).
    TRecordDef& Versioned()
    {
        m_versioned = true;
        return *this;
    }
    // A column of the table and the store; no caption: a hidden field.
    template <typename M>
    TRecordDef& Col(const char* name, TColumnType type, M R::*member, const char* caption = nullptr)
    {
        return Add(name, type, 0, member, caption, Role::Stored);
    }
    template <typename M> TRecordDef& Text(const char* name, int size, M R::*member, const char* caption)
    {
        return Add(name, TColumnType::Text, size, member, caption, Role::Stored);
    }
    // A column the list statement joins in (a text of `size` when type is Text).
    template <typename M>
    TRecordDef& Listed(const char* name, TColumnType type, int size, M R::*member, const char* caption)
    {
        return Add(name, type, size, member, caption, Role::Listed);
    }
    // The person a row belongs to (its EmpId), with the file number and name the list joins in.
    TRecordDef& Person(int codeSize = 50, int nameSize = 50)
    {
        Col("EmpId", TColumnType::Integer, &R::EmpId);
        Listed("EmpCode", TColumnType::Text, codeSize, &R::EmpCode, "档案号");
        return Listed("EmpName", TColumnType::Text, nameSize, &R::EmpName, "姓名");
    }
    // The column described last starts hidden in lists, its caption kept for the chooser.
    TRecordDef& Hidden()
    {
        m_columns.last().visible = false;
        return *this;
    }
    // The store adds the last column's field itself (TEntitySet asks its store's AddOwnField).
    TRecordDef& OwnField()
    {
        m_columns.last().ownField = true;
        return *this;
    }
    // The last column stores an empty text as null.
    TRecordDef& EmptyAsNull()
    {
        m_columns.last().emptyAsNull = true;
        return *this;
    }
    // A field the store calculates (a lookup), read into the record and nowhere else.
    template <typename M> TRecordDef& Calculated(const char* name, M R::*member)
    {
        Add(name, TColumnType::Text, 0, member, nullptr, Role::Listed);
        m_columns.last().ownField = true;
        m_columns.last().readOnly = true;
        return *this;
    }
    // A column of the table that the record does not carry.
    TRecordDef& TableOnly(const char* name, TColumnType type, int size = 0)
    {
        Column c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.size = size;
        c.role = Role::TableOnly;
        m_columns << c;
        return *this;
    }

    const QString& TableName() const { return m_table; }
    const QList<Column>& Columns() const { return m_columns; }
    QString KeyColumn() const
    {
        for (const Column& c : m_columns)
            if (c.role == Role::Key)
                return c.name;
        return QStringLiteral("Id");
    }

    // The table for the schema: the key, RowVer when versioned, then the stored and
    // table-only columns in their order. Indexes and initial rows are added by the caller.
    TTableDef Table() const
    {
        TTableDef t;
        t.name = m_table;
        for (const Column& c : m_columns)
            if (c.role == Role::Key)
                t.columns << TColumnDef{c.name, c.type, c.size, true};
        if (m_versioned)
            t.columns << TColumnDef{QStringLiteral("RowVer"), TColumnType::Integer, 0, false};
        for (const Column& c : m_columns)
            if (c.role == Role::Stored || c.role == Role::TableOnly)
                t.columns << TColumnDef{c.name, c.type, c.size, c.notNull};
        t.primaryKey << KeyColumn();
        return t;
    }

    // "insert into t(a, b, Key) values (:a, :b, :Id)" over the stored columns.
    QString InsertSql() const
    {
        QStringList names;
        QStringList params;
        for (const QString& name : StoredNames()) {
            names << name;
            params << QLatin1Char(':') + name;
        }
        names << KeyColumn();
        params << QStringLiteral(":Id");
        return QStringLiteral("insert into %1(%2) values (%3)")
            .arg(m_table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    }
    // "update t set a=:a, b=:b where Key=:Id".
    QString UpdateSql() const
    {
        QStringList assignments;
        for (const QString& name : StoredNames())
            assignments << QStringLiteral("%1=:%1").arg(name);
        return QStringLiteral("update %1 set %2 where %3=:Id")
            .arg(m_table, assignments.join(QStringLiteral(", ")), KeyColumn());
    }

    // The kind of a store field holding a column of this type.
    static TFieldKind FieldKind(TColumnType type)
    {
        switch (type) {
        case TColumnType::Integer:
            return TFieldKind::Integer;
        case TColumnType::Float:
        case TColumnType::Money:
            return TFieldKind::Float;
        case TColumnType::Text:
            return TFieldKind::WideString;
        case TColumnType::Memo:
            return TFieldKind::Memo;
        case TColumnType::Date:
            return TFieldKind::Date;
        case TColumnType::DateTime:
            return TFieldKind::DateTime;
        case TColumnType::Boolean:
            return TFieldKind::Boolean;
        case TColumnType::Blob:
            return TFieldKind::Blob;
        }
        return TFieldKind::WideString;
    }

private:
    template <typename M>
    TRecordDef& Add(const char* name, TColumnType type, int size, M R::*member, const char* caption, Role role,
                    bool notNull = false)
    {
        Column c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.size = size;
        c.caption = caption ? QString::fromUtf8(caption) : QString();
        c.visible = caption != nullptr;
        c.role = role;
        c.notNull = notNull;
        c.get = [member](const R& r) { return QVariant::fromValue(r.*member); };
        c.set = [member](R& r, const QVariant& v) {
            if constexpr (std::is_same_v<M, QVariant>)
                r.*member = v;
            else if constexpr (std::is_same_v<M, QString>)
                r.*member = v.toString();
            else
                r.*member = v.value<M>();
        };
        m_columns << c;
        return *this;
    }

    QStringList StoredNames() const
    {
        QStringList names;
        for (const Column& c : m_columns)
            if (c.role == Role::Stored)
                names << c.name;
        return names;
    }

    QString m_table;
    QList<Column> m_columns;
    bool m_versioned = false;
};

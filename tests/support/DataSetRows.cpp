/*
 * Helpers that fill and read back in-memory TDataSets by field position, so the people tests can
 * give rows as plain value lists and compare results by key or by column.
 */
#include "support/DataSetRows.h"

#include "data/TDataSet.h"

void DeclarePeopleFields(TDataSet& set, bool idVisible)
{
    // Id has no caption and is shown only when idVisible is set; -1 is passed where no size
    // applies.
    set.AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, idVisible);
    set.AddField(TFieldKind::WideString, QStringLiteral("Code"), 10, true, QStringLiteral("工号"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Name"), 20, true, QStringLiteral("姓名"));
    set.AddField(TFieldKind::WideString, QStringLiteral("Sex"), 2, true, QStringLiteral("性别"));
    set.AddField(TFieldKind::Date, QStringLiteral("Birthday"), -1, true, QStringLiteral("出生日期"));
    set.AddField(TFieldKind::Integer, QStringLiteral("Age"), -1, true, QStringLiteral("年龄"));
    set.AddField(TFieldKind::Float, QStringLiteral("Salary"), -1, true, QStringLiteral("工资"));
    set.AddField(TFieldKind::Boolean, QStringLiteral("Married"), -1, true, QStringLiteral("已婚"));
    set.AddField(TFieldKind::Memo, QStringLiteral("Note"), -1, true, QStringLiteral("备注"));
    set.AddField(TFieldKind::DateTime, QStringLiteral("Updated"), -1, true, QStringLiteral("修改时间"));
}

void AppendRows(TDataSet& set, const QList<QVariantList>& rows)
{
    for (const QVariantList& values : rows) {
        // Each row is appended, filled by field index in the order DeclarePeopleFields declares,
        // then posted; a shorter list leaves the remaining fields unset.
        set.Append();
        for (int f = 0; f < values.size(); ++f)
            set.SetCurrentValue(f, values[f]);
        set.Post();
    }
}

QList<int> RowIds(const TDataSet& set)
{
    QList<int> ids;
    // Row order is the set's current order, so after a sort or filter the ids show the result.
    for (int r = 0; r < set.RecordCount(); ++r)
        ids << set.Value(r, 0).toInt();
    return ids;
}

QStringList ColumnTexts(const TDataSet& set, const QString& field)
{
    QStringList texts;
    // The field's index is looked up once, not for every row.
    const int index = set.FieldByName(field)->Index();
    for (int row = 0; row < set.RecordCount(); ++row)
        texts << set.Value(row, index).toString();
    return texts;
}

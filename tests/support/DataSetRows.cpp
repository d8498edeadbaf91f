#include "support/DataSetRows.h"

#include "data/TDataSet.h"

void AppendRows(TDataSet& set, const QList<QVariantList>& rows)
{
    for (const QVariantList& values : rows) {
        set.Append();
        for (int f = 0; f < values.size(); ++f)
            set.SetCurrentValue(f, values[f]);
        set.Post();
    }
}

QList<int> RowIds(const TDataSet& set)
{
    QList<int> ids;
    for (int r = 0; r < set.RecordCount(); ++r)
        ids << set.Value(r, 0).toInt();
    return ids;
}

QStringList ColumnTexts(const TDataSet& set, const QString& field)
{
    QStringList texts;
    const int index = set.FieldByName(field)->Index();
    for (int row = 0; row < set.RecordCount(); ++row)
        texts << set.Value(row, index).toString();
    return texts;
}

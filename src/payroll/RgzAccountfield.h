#pragma once

#include <QStringList>

#include <QList>
#include <QString>

// One salary item (table gz_accountfields) as windows and stores exchange it.
struct RgzAccountfield
{
    enum Type
    {
        Number = 0,
        Text = 1,
        WholeNumber = 2, // read, never created by the item editor
    };

    int Id = 0; // 0: not stored yet
    int AcountId = 0;
    QString TableName; // the owning set's table
    int FieldType = Number;
    QString FieldLabel;
    int FieldIndex = 0; // calculation order
    QString FieldFormula;
    QString FieldNote;
    bool IsTotal = false;
    bool IsNet = false; // the set's net pay: the month's 实发 is taken from it
    int Decimals = 2;   // places of a number item's amounts (0-4), rounded half away from zero
    int RowVer = 0;     // the version read; a save names it (see TRecordConflict)

    // The item's column in the set's table.
    QString FieldName() const { return QStringLiteral("f%1").arg(Id); }
    bool HasFormula() const { return !FieldFormula.trimmed().isEmpty(); }
    bool IsText() const { return FieldType == Text; }
};

using RgzAccountfields = QList<RgzAccountfield>;

// The items' labels in their order (what formulas name).
inline QStringList LabelsOf(const RgzAccountfields& items)
{
    QStringList labels;
    for (const RgzAccountfield& item : items)
        labels << item.FieldLabel;
    return labels;
}

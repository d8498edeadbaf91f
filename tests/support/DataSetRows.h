#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

class TDataSet;

// Rows for in-memory data sets of tests and benchmarks.

// Declares the fields of the people tables of the filter and sort tests: Id, 工号, 姓名, 性别,
// 出生日期, 年龄, 工资, 已婚, 备注 (memo), 修改时间.
void DeclarePeopleFields(TDataSet& set, bool idVisible);
// Appends and posts each row, its values in field order.
void AppendRows(TDataSet& set, const QList<QVariantList>& rows);
// The first column of every row in the order shown, as whole numbers (the keys of the people tables).
QList<int> RowIds(const TDataSet& set);
// The text of a field in every row, in the order shown.
QStringList ColumnTexts(const TDataSet& set, const QString& field);

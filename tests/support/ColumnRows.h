#pragma once

#include <QTest>

#include <initializer_list>
#include <utility>

// A _data table of one column of type T: a row of each name with its value, in the order given.
template <typename T> void AddColumnRows(const char* column, std::initializer_list<std::pair<const char*, T>> rows)
{
    QTest::addColumn<T>(column);
    for (const auto& [name, value] : rows)
        QTest::newRow(name) << value;
}

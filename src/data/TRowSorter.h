#pragma once

#include <QList>
#include <vector>

class TColumn;

// Orders stored rows of a data set by the cells of some of its columns: nulls before every
// value, numbers numerically, dates and times by time, Boolean false before true, texts in
// Chinese collation (Chinese characters in pinyin order, then Latin letters alphabetically).
// A descending key reverses all of that (nulls last). Rows equal in every key keep the
// order of their stored row numbers, which is the order they were loaded and appended in.
class TRowSorter
{
public:
    struct Key
    {
        const TColumn* column;
        bool descending;
    };

    static void Sort(std::vector<int>& storedRows, const QList<Key>& keys);
};

#pragma once

#include <QList>
#include <QString>

// The sort text of a data set: field names separated by commas, each optionally followed
// by ASC or DESC (letter case ignored; no direction means ascending), for example
// "Name, Birthday DESC" or "Code ASC,Name DESC". Blanks around items and empty items (a
// trailing comma) do not matter; a name may be written [Name].
class TSortText
{
public:
    struct Item
    {
        QString field;
        bool descending = false;
        bool operator==(const Item& other) const = default;
    };

    // Splits a sort text into its items. A malformed item (more than a name and a
    // direction, an unknown direction) raises TQmError.
    static QList<Item> Parse(const QString& text);
    // The text of items, in the form "A, B DESC".
    static QString Compose(const QList<Item>& items);
};

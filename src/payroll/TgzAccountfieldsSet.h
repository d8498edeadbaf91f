#pragma once

#include "data/TQuerySet.h"
#include "payroll/RgzAccountfield.h"

// The salary items of one account set (table gz_accountfields) in calculation order. An
// item's column is added to the set's table with the item; formulas are checked and tried
// on the engine before anything is stored.
class TgzAccountfieldsSet : public TQuerySet
{
public:
    explicit TgzAccountfieldsSet(TDatabase* db = nullptr);

    int OpenItems(int accountId);
    void ReadItem(RgzAccountfield& r) const;
    void WriteItem(const RgzAccountfield& r);
    // Every cached item, in calculation order.
    RgzAccountfields Items();

    // Stores the item in one transaction: a new one gets its key, the last place in the
    // calculation order and its column; a renamed one has every formula that uses it
    // rewritten (RewrittenLabels() names those items). Refuses, with TQmError, a label that
    // is empty, a number, a reserved word or another item's, a text item as total item and
    // a formula that cannot be used.
    bool SaveItem(RgzAccountfield& r);
    const QStringList& RewrittenLabels() const { return m_rewritten; }

    // Swap the item with its neighbour in the calculation order in one transaction. False
    // when it has no neighbour on that side; refused with TQmError when a formula would
    // come before an item it uses.
    bool MoveItemUp(const RgzAccountfield& r);
    bool MoveItemDown(const RgzAccountfield& r);

    // The items of a set in calculation order, read from the database.
    static RgzAccountfields ItemsOf(TDatabase& db, int accountId);

private:
    bool MoveItem(const RgzAccountfield& r, int step);

    QStringList m_rewritten;
};

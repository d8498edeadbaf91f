#pragma once

#include "data/TQuerySet.h"
#include "payroll/RgzAccount.h"

#include <QList>

// The salary account sets (table gz_account). A set's own table is created with the set and
// dropped with it, in the same transaction as its row.
class TgzAccountSet : public TQuerySet
{
public:
    explicit TgzAccountSet(TDatabase* db = nullptr);

    int OpenAll();
    void ReadAccount(RgzAccount& r) const;
    void WriteAccount(const RgzAccount& r);

    // Stores the record (a new set gets its key, its table name and its empty table) and
    // keeps the cached row in step. The record comes back as stored.
    bool SaveAccount(RgzAccount& r);
    // Removes the set, its items, its table and its stored grid layouts and leaves its
    // members without a set. Refused with a message while its table holds pay data.
    bool DeleteAccount(const RgzAccount& r);
    bool AccountTableEmpty(const RgzAccount& r);

    // The sets in use (the tabs of the pay sheet, history and item summary windows); anySet
    // tells whether any set exists at all.
    static QList<RgzAccount> AccountsInUse(bool* anySet = nullptr, TDatabase* db = nullptr);
};

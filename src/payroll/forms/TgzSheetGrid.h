#pragma once

#include "payroll/RgzAccount.h"
#include "ui/forms/TqmEditGrid.h"

#include <memory>

class TgzAccountableSet;

// The grid of one salary account set on the pay sheet: the set's sheet for the month shown,
// edited in place (formula items and the employee's columns stay read-only), an edited row
// computed again at once, sums under every number column. Layout 20000 + the set's Id.
class TgzSheetGrid : public TqmEditGrid
{
    Q_OBJECT
public:
    explicit TgzSheetGrid(const RgzAccount& account, QWidget* parent = nullptr);
    ~TgzSheetGrid() override;

    const RgzAccount& Account() const { return m_account; }
    TgzAccountableSet& Sheet() const { return *m_sheet; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    // Shows the month: a locked one with its stored values and without editing.
    void ShowMonth(int year, int month, bool locked);
    // Shows the same month again, keeping the current row; unsaved edits are dropped.
    void Reload();

signals:
    void ModifiedChanged(bool modified);
    // An edited row was computed again.
    void Recalculated();

private:
    RgzAccount m_account;
    std::unique_ptr<TgzAccountableSet> m_sheet;
    bool m_modified = false;
    int m_year = 0;
    int m_month = 0;
    bool m_locked = false;
};

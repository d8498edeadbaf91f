#pragma once

#include "ui/forms/TBasicFrm.h"

#include <memory>

class QAction;
class QMenu;
class QProgressBar;
class TFinderFra;
class TgzAccountempSet;
class TqmGridcx;

// "员工设置": which salary account set pays each on-job employee. Lists the employees without
// a set when opened, the members of a set chosen under 账套, or whoever the search panel
// finds; the set is chosen per row in the grid (right 45) and 保存 writes the changed rows.
class TgzAccountempFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzAccountempFrm(QWidget* parent = nullptr);
    ~TgzAccountempFrm() override;

    TgzAccountempSet& Members() const { return *m_members; }
    TqmGridcx* Grid() const { return m_grid; }
    TFinderFra* Finder() const { return m_finder; }

    // Lists by set filter (> 0 a set, 0 without, < 0 all) with the search panel's criteria or none.
    void List(int accountFilter, bool withCriteria);
    void Save();
    // 取消: asks, then lists again keeping the row of the same employee.
    void CancelChanges();
    void Refresh();
    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void FillAccountMenu();
    // 批量设置: the set (0: none) for every selected row, or the current one; 保存 writes them.
    void AssignToSelected(int accountId);
    void SetModified(bool modified);
    void Reopen();

    std::unique_ptr<TgzAccountempSet> m_members;
    TFinderFra* m_finder;
    TqmGridcx* m_grid;
    QProgressBar* m_progress;
    QMenu* m_batchMenu = nullptr;
    QMenu* m_accountMenu;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QAction* m_refresh = nullptr;
    int m_filter = 0;
    bool m_withCriteria = false;
};

#pragma once

#include "ui/forms/TBasicFrm.h"

#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QTabWidget;
class TgzPaySlips;
class TgzSheetGrid;

// The pay sheet: one tab per salary account set in use, all on one month ("%d年%d月工资表",
// "(锁定)" when locked). Months are opened, created (optionally copying the previous one),
// deleted, locked and unlocked here; the current tab is saved, its employees removed or added
// from the on-job or departed lists. A locked month shows its stored values and takes no edit.
class TgzAccountableFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzAccountableFrm(QWidget* parent = nullptr);

    // Opens the window (one instance), or says that a set must exist first.
    static TgzAccountableFrm* Open();

    QList<TgzSheetGrid*> Sheets() const;
    TgzSheetGrid* CurrentSheet() const;
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    bool Locked() const { return m_locked; }

    // Shows the month in every tab; unsaved edits are asked about first. False when the user
    // kept them.
    bool ShowMonth(int year, int month);
    void OpenMonth();
    void NewMonth();
    void DeleteMonth();
    void SetLocked(bool locked);
    void Save();
    void CancelChanges();
    void Refresh();
    void StepMonth(int step);
    void RemoveEmployee();
    void AddFromOnJob();
    void AddFromDeparted();
    void Print();
    // 导出 → 代发工资清单: the current set's month as .xlsx or .csv, with who lacks an account.
    void ExportBankList();
    // 工资条: through the report group (strips or a slip a page), or a PDF for each employee.
    void PrintPaySlips(int group);
    void SavePaySlipPdfs();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The current set's slips of the month; null (told already) without a month or people.
    std::unique_ptr<TgzPaySlips> OpenPaySlips();
    // Saves the grid's sheet; false (told already) when another workstation saved one of
    // its rows meanwhile.
    bool SaveSheetOf(TgzSheetGrid* grid);
    void BuildToolBar();
    void ApplyLockState();
    void UpdateActions();
    // Asks "工资表已修改, 放弃修改吗?" when a tab holds unsaved edits; true when none or given up.
    bool MayDropEdits();

    QLabel* m_title;
    QLabel* m_hint; // the keys, and what the sheet's values need
    QAction* m_remove = nullptr;
    QList<QAction*> m_popupUnlockedOnly; // the grids' 去除 and 从…添加
    QTabWidget* m_tabs;
    QProgressBar* m_progress;
    class QToolBar* m_toolBar;
    QAction* m_lock = nullptr;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QList<QAction*> m_unlockedOnly; // delete, remove, add
    int m_year = 0;
    int m_month = 0;
    bool m_locked = false;
};

#pragma once

#include "ui/forms/TBasicFrm.h"

#include <QStringList>
#include <functional>

class QAction;
class QFormLayout;
class QGridLayout;
class QLabel;
class QMenu;
class QToolBar;
class TCustomWhere;
class TDataSet;
class TEntityStore;
class TqmGridcx;

// The list window of a module, written once: a criteria panel bound to the module's
// criteria record with 查询/重置/功能▼, a tool bar (new, edit, delete, refresh, export,
// print, settings, close), the grid of the module's store and the 编辑/视图 menus. A module
// window fills in its store, criteria, criteria fields and what new and edit open.
class TListFrm : public TBasicFrm
{
    Q_OBJECT
public:
    struct Description
    {
        QString caption;    // the module's name, "奖惩记录"
        QString objectName; // "RewardListFrm"
        int layoutId = 0;   // the grid's layout identifier
        int reportGroup = 0;
        int deleteRight = -1;
        bool hasOptions = false; // a "选项" item in the settings menu opens ShowModuleOptions
    };

    TListFrm(const Description& description, TEntityStore& store, TCustomWhere& criteria, QWidget* parent = nullptr);

    TqmGridcx* Grid() const { return m_grid; }
    // "共 n 条" under the grid: the rows the grid shows, after every search, refresh, delete and new record.
    QString RecordCountText() const;
    QToolBar* ToolBar() const { return m_toolBar; }
    // The tool bar's action of that objectName ("NewAction1", "EditAction1", ...).
    QAction* ToolAction(const QString& objectName) const;
    TEntityStore& Store() const { return m_store; }
    TCustomWhere& Criteria() const { return m_criteria; }
    QList<QMenu*> WindowMenus() const override { return m_menus; }

    // 查询: opens the store with the criteria.
    void Query();
    // 重置: empties the criteria.
    void ResetCriteria();
    // 刷新: reloads the shared lookups the rows show (ReloadLookups), then the rows.
    void Refresh();
    // The rows of one person (criterion EmpId), then the person's 档案号 stays in the visible
    // criteria instead of a hidden condition: 查询 and 重置 afterwards search as the user sees.
    void QueryForPerson(int empId);
    void DeleteCurrent();
    void Print();
    // 修改 and a double click: nothing on an empty list; otherwise the current row is read
    // again from the database (a row deleted meanwhile is said so and leaves the list), then
    // the module's EditCurrent opens it.
    void EditStoredCurrent();
    // The current row read again by key before a window opens on it; false (said when the
    // row was deleted meanwhile) on an empty list or a row that is gone.
    bool ReadCurrentAgain();

protected:
    // The question DeleteQuestion asks: `question` with the current row's `field` in place of %1
    // (an empty field: nothing in its place).
    void SetDeleteQuestion(const QString& question, const QString& field);
    // Adds a labelled criteria field to the panel (fields flow in rows of three).
    void AddCriterion(const QString& label, QWidget* field);
    // Puts a module's own search panel in place of the generic one (its buttons included).
    void SetFindPanel(QWidget* panel);
    // An item of the 设置 menu after the grid's own (other windows of the module, "培训机构").
    QAction* AddSettingsItem(const QString& caption, const std::function<void()>& handler);
    // Call at the end of the subclass constructor: builds the grid and runs the first query.
    void Start();
    // Shows the store's rows in the grid and keeps the record count under it in step (Start does this).
    void AttachStore();

    virtual void NewRecord() = 0;
    virtual void EditCurrent() = 0;
    // The question asked before deleting the current row (SetDeleteQuestion's, else a general one).
    virtual QString DeleteQuestion() const;
    // Checked before the question; a row that must stay says why and answers false.
    virtual bool CanDeleteCurrent() { return true; }
    // Shown when deleting the current row failed.
    virtual QString DeleteFailedMessage() const;
    // The module's option pages (the "选项" item of the settings menu).
    virtual void ShowModuleOptions() {}
    // Reloads the shared copies the rows are shown with (departments and the like), so that
    // what another workstation changed shows after 刷新.
    virtual void ReloadLookups() {}
    // What 打印 hands to the report: the rows (d0) and the criteria row (d1), in this order.
    virtual QList<TDataSet*> PrintDataSets();
    // The tables (lower case) whose changes, announced by other windows' stores, the list
    // follows by reading its rows again (FollowChanges).
    virtual QStringList WatchedTables() const;
    virtual void FollowChanges();

private:
    void BuildToolBar();
    void BuildMenus();

    Description m_description;
    TEntityStore& m_store;
    TCustomWhere& m_criteria;
    QString m_deleteQuestion;
    QString m_deleteField;
    QWidget* m_findPanel;
    QGridLayout* m_criteriaLayout;
    int m_criteriaCount = 0;
    QToolBar* m_toolBar;
    TqmGridcx* m_grid;
    QLabel* m_recordCount;
    QList<QMenu*> m_menus;
    QMenu* m_settingsMenu = nullptr;
    bool m_settingsExtended = false;
    bool m_followPending = false;
    QAction* m_new;
    QAction* m_edit;
    QAction* m_delete;
    QAction* m_refresh;
    QAction* m_print;
    QAction* m_close;
};

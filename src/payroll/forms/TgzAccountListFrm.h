#pragma once

#include "payroll/RgzAccount.h"
#include "ui/forms/TBasicFrm.h"

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TgzAccountSet;
class TgzAccountfieldsSet;
class TqmGridcx;

// "工资帐套": the salary account sets in a tree (在用帐套 / 历史帐套) and the items of the
// selected set in calculation order. Sets and items are created and edited in their dialogs;
// items move up and down. Every change needs right 44.
class TgzAccountListFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzAccountListFrm(QWidget* parent = nullptr);
    ~TgzAccountListFrm() override;

    TgzAccountSet& Accounts() const { return *m_accounts; }
    TgzAccountfieldsSet& Items() const { return *m_items; }
    TqmGridcx* Grid() const { return m_grid; }
    // The set of the selected node (Id 0 when none is selected).
    RgzAccount SelectedAccount() const;
    bool SelectAccount(int id);

    void NewAccount();
    void EditAccount();
    void DeleteAccount();
    void Refresh();
    void NewItem();
    void EditItem();
    void MoveItem(int step);
    void Print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar(QToolBar* bar);
    void BuildTree();
    QTreeWidgetItem* AddNode(const RgzAccount& account);
    void ShowSelected();
    // Names the formulas that followed a renamed item.
    void ShowRewritten();

    std::unique_ptr<TgzAccountSet> m_accounts;
    std::unique_ptr<TgzAccountfieldsSet> m_items;
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_inUse;
    QTreeWidgetItem* m_history;
    QLabel* m_subject;
    QLabel* m_status;
    QLabel* m_creator;
    TqmGridcx* m_grid;
    QList<QAction*> m_needAccount; // enabled only with a selected set
    int m_storedId = 0;            // the set stored under settings key 124 when opened
};

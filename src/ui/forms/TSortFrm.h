#pragma once

#include "ui/forms/TADlgFrm.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TDataSet;

// The sort dialog "排序": one row per sortable field (label, then "升序", "降序" or nothing).
// A double click on a row cycles its order (none, ascending, descending); "上移(&U)" and
// "下移(&D)", or dragging a row onto another, set the priority. The result is a sort text
// in the form "Code ASC,Name DESC" (field names, not labels), empty when no row is sorted.
//
// Grids call EditSort from their "排序" action.
class TSortFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TSortFrm(QWidget* parent = nullptr);

    // Shows the dialog over the data set's fields, preset from its current sort text; on OK
    // sets the data set's sort text to the result (an empty one restores the loaded order)
    // and returns true. allFields offers hidden fields as well.
    static bool EditSort(TDataSet& dataSet, QWidget* parent, bool allFields = false);

    // One row per field that is stored (not calculated) and neither a picture nor a memo,
    // visible ones only unless allFields: label shown, no order.
    void Fill(const TDataSet& dataSet, bool allFields);
    // Presets from a sort text: the k-th item naming a listed field (letter case ignored)
    // takes its order ("ASC" when none is written) and moves to row k; other items are
    // ignored.
    void SetSortText(const QString& text);
    QString SortText() const;

    // The hidden lists: field name and order ("ASC", "DESC" or empty) of a row.
    QString FieldNameAt(int row) const;
    QString OrderAt(int row) const;

    // Moves a row to another place (the buttons and dragging); the row stays selected.
    void MoveRow(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetOrder(int row, const QString& order);
    void CycleOrder(int row);
    void UpdateButtons();
    int SelectedRow() const;

    QTableWidget* m_grid;
    QPushButton* m_up;
    QPushButton* m_down;
    QLabel* m_hint;
    int m_dragRow = -1;
};

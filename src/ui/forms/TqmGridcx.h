#pragma once

#include <QTableView>

class QMenu;
class TDataSet;
class TDataSetModel;

// The grid of the list windows: shows a data set, keeps the grid's current row and the data
// set's current row in step, and owns the popup menu the list window extends.
class TqmGridcx : public QTableView
{
    Q_OBJECT
public:
    explicit TqmGridcx(QWidget* parent = nullptr);

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    TDataSetModel* Model() const { return m_model; }
    // The identifier under which the grid's layout is stored.
    int LayoutId() const { return m_layoutId; }
    void SetLayoutId(int id) { m_layoutId = id; }
    QMenu* PopupMenu() const { return m_popup; }

signals:
    void RowActivated();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FollowDataSet(int row);

    TDataSet* m_dataSet = nullptr;
    TDataSetModel* m_model = nullptr;
    QMenu* m_popup;
    int m_layoutId = 0;
};

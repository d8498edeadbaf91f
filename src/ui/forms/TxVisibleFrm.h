#pragma once

#include "data/TGridLayout.h"

#include <QDialog>

class QTableWidget;

// The column chooser: one row per grid column in column order, hidden ones included, with
// "√" for visible; a click toggles the mark, except on the last marked row (a grid keeps one column). OK hands back the
// columns with their new visibility; the order stays.
class TxVisibleFrm : public QDialog
{
    Q_OBJECT
public:
    TxVisibleFrm(const QList<TGridColumn>& columns, const QString& title, QWidget* parent = nullptr);

    QList<TGridColumn> Result() const;

private:
    QList<TGridColumn> m_columns;
    QTableWidget* m_list;
};

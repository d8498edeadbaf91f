/*
 * Makes the database grid editable in place, opening a cell's editor on moving to it, a click on
 * the selected cell, a double click, or any key.
 */
#include "personnel/forms/TAgecountGrid.h"

TAgecountGrid::TAgecountGrid(QWidget* parent) : TqmDBGrid(parent)
{
    SetEditing(true);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

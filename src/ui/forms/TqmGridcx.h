#pragma once

#include "ui/forms/TqmGridBase.h"

// The grid of the list windows. Its columns wait for the stored layout; without one every
// visible field shows, in field order. A click on a title sorts by that column.
class TqmGridcx : public TqmGridBase
{
    Q_OBJECT
public:
    explicit TqmGridcx(QWidget* parent = nullptr);

    int SelectedCount() const;
    int RowCount() const;
    QString Layout() const { return LayoutText(); }
    void SetLayout(const QString& text) { ApplyLayout(text); }

protected:
    bool ColumnsStartVisible() const override { return false; }
};

#include "ui/forms/TqmListView.h"

namespace {

constexpr int kItemGap = 15;

// A point with its coordinates exchanged, so that one loop arranges rows and columns.
QPoint Swapped(const QPoint& p, bool swap)
{
    return swap ? p.transposed() : p;
}
QSize Swapped(const QSize& s, bool swap)
{
    return swap ? s.transposed() : s;
}

} // namespace

TqmListView::TqmListView(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Free);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

QRect TqmListView::IconRect(int row) const
{
    return rectForIndex(model()->index(row, 0));
}

void TqmListView::SetIconPosition(int row, const QPoint& position)
{
    setPositionForIndex(position, model()->index(row, 0));
}

void TqmListView::AlignLefts()
{
    AlignSelected(true);
}

void TqmListView::AlignTops()
{
    AlignSelected(false);
}

void TqmListView::ArrangeInRows()
{
    Arrange(true);
}

void TqmListView::ArrangeInColumns()
{
    Arrange(false);
}

void TqmListView::AlignSelected(bool lefts)
{
    QList<int> selected;
    for (int r = 0; r < count(); ++r)
        if (item(r)->isSelected())
            selected.append(r);
    if (selected.size() < 2)
        return;
    const QPoint first = IconRect(selected.first()).topLeft();
    for (int r : selected) {
        const QPoint own = IconRect(r).topLeft();
        SetIconPosition(r, lefts ? QPoint(first.x(), own.y()) : QPoint(own.x(), first.y()));
    }
}

// Worked out for rows; columns are the same with x and y exchanged. An icon whose far edge
// plus the gap passes the view's edge starts the next row, below the lowest icon of the row.
void TqmListView::Arrange(bool rows)
{
    const bool swap = !rows;
    const int limit = Swapped(viewport()->size(), swap).width();
    int x = 1;
    int y = 1;
    int rowEnd = 1;
    for (int r = 0; r < count(); ++r) {
        const QSize size = Swapped(IconRect(r).size(), swap);
        if (x > 1 && x + size.width() + kItemGap > limit) {
            x = 1;
            y = rowEnd + kItemGap;
        }
        SetIconPosition(r, Swapped(QPoint(x, y), swap));
        x += size.width() + kItemGap;
        rowEnd = std::max(rowEnd, y + size.height());
    }
}

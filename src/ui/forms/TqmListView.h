#pragma once

#include <QListWidget>

// The desktop's icon view: icons that the user places freely, with commands that align the
// selected icons and arrange all icons in rows or columns (15 pixels apart, from (1, 1)).
class TqmListView : public QListWidget
{
    Q_OBJECT
public:
    explicit TqmListView(QWidget* parent = nullptr);

    // The icon's rectangle in the view's contents, and moving it there.
    QRect IconRect(int row) const;
    void SetIconPosition(int row, const QPoint& position);

    // With two or more icons selected, each takes the left (top) of the first selected one.
    void AlignLefts();
    void AlignTops();
    // Icons in view order, left to right, wrapping before the view's right edge.
    void ArrangeInRows();
    // Icons in view order, top to bottom, wrapping before the view's bottom edge.
    void ArrangeInColumns();

private:
    void AlignSelected(bool lefts);
    void Arrange(bool rows);
};

#pragma once

#include "ui/forms/TqmPhoto.h"

#include <QList>
#include <QScrollArea>

class TqmPopupMenu;

// A scrolling row of picture tiles with a selection. Pressing a tile selects it alone
// (the right button then opens the tile menu); pressing the box outside the tiles with the
// left button clears the selection; the box's own menu is its context menu.
class TqmImageBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TqmImageBox(QWidget* parent = nullptr);

    TqmPopupMenu* TileMenu() const { return m_tileMenu; }
    TqmPopupMenu* BoxMenu() const { return m_boxMenu; }

    // A new hidden tile owned by the box; ArrangeTiles shows it.
    TqmPhoto* AddTile(const QPixmap& picture, const QString& caption, int tag, const QString& ext);
    // Places the tiles in creation order in one row and shows them.
    void ArrangeTiles();
    // Frees every tile; raises OnSelectionChange.
    void ClearTiles();
    const QList<TqmPhoto*>& Tiles() const { return m_tiles; }
    // The first selected tile, or null.
    TqmPhoto* SelectedTile() const;
    void SelectAllTiles(bool selected);

signals:
    void OnSelectionChange();
    void OnTileDblClick(TqmPhoto* tile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TilePressed(TqmPhoto* tile, Qt::MouseButton button, const QPoint& position);

    QWidget* m_contents;
    TqmPopupMenu* m_tileMenu;
    TqmPopupMenu* m_boxMenu;
    QList<TqmPhoto*> m_tiles;
};

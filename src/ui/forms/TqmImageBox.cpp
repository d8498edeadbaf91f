#include "ui/forms/TqmImageBox.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmPhoto.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace {

constexpr int Margin = 10;
constexpr int kImageGap = 20;

} // namespace

TqmImageBox::TqmImageBox(QWidget* parent)
    : QScrollArea(parent), m_contents(new QWidget), m_tileMenu(new TqmPopupMenu(this)),
      m_boxMenu(new TqmPopupMenu(this))
{
    m_contents->setObjectName(QStringLiteral("Tiles"));
    setWidget(m_contents);
    setWidgetResizable(true);
    m_contents->installEventFilter(this);
}

TqmPhoto* TqmImageBox::AddTile(const QPixmap& picture, const QString& caption, int tag, const QString& ext)
{
    auto* tile = new TqmPhoto(m_contents);
    tile->hide();
    tile->SetPicture(picture);
    tile->SetCaption(caption);
    tile->SetTag(tag);
    tile->SetExt(ext);
    ConnectGuarded(tile, &TqmPhoto::MousePressed, this, [this, tile](Qt::MouseButton button, const QPoint& position) {
        TilePressed(tile, button, position);
    });
    ConnectGuarded(tile, &TqmPhoto::DoubleClicked, this, [this, tile] { emit OnTileDblClick(tile); });
    m_tiles.append(tile);
    return tile;
}

void TqmImageBox::ArrangeTiles()
{
    int left = Margin;
    int bottom = 0;
    for (TqmPhoto* tile : m_tiles) {
        tile->move(left, Margin);
        tile->show();
        left += tile->width() + kImageGap;
        bottom = std::max(bottom, tile->geometry().bottom() + 1);
    }
    m_contents->setMinimumSize(left, bottom + Margin);
}

void TqmImageBox::ClearTiles()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_contents->setMinimumSize(0, 0);
    emit OnSelectionChange();
}

TqmPhoto* TqmImageBox::SelectedTile() const
{
    const auto it = std::find_if(m_tiles.begin(), m_tiles.end(), [](const TqmPhoto* t) { return t->Selected(); });
    return it == m_tiles.end() ? nullptr : *it;
}

void TqmImageBox::SelectAllTiles(bool selected)
{
    for (TqmPhoto* tile : m_tiles)
        tile->SetSelected(selected);
}

// The tile menu opens a little right of and below the pressed point.
void TqmImageBox::TilePressed(TqmPhoto* tile, Qt::MouseButton button, const QPoint& position)
{
    if (!tile->Selected()) {
        SelectAllTiles(false);
        tile->SetSelected(true);
        emit OnSelectionChange();
    }
    if (button == Qt::RightButton && !m_tileMenu->isEmpty())
        m_tileMenu->popup(tile->mapToGlobal(position + QPoint(10, 15)));
}

bool TqmImageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_contents && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SelectAllTiles(false);
        emit OnSelectionChange();
    }
    return QScrollArea::eventFilter(watched, event);
}

void TqmImageBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_boxMenu->isEmpty())
        m_boxMenu->popup(event->globalPos());
}

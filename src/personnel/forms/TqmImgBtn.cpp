#include "personnel/forms/TqmImgBtn.h"

#include <QMouseEvent>

TqmImgBtn::TqmImgBtn(QWidget* parent) : TqmImage(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TqmImgBtn::SetNormalPicture(const QPixmap& picture)
{
    m_normal = picture;
    ShowCurrent();
}

void TqmImgBtn::SetHoverPicture(const QPixmap& picture)
{
    m_hover = picture;
    ShowCurrent();
}

void TqmImgBtn::SetHoverEnabled(bool enabled)
{
    m_hoverEnabled = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ShowCurrent();
}

void TqmImgBtn::ShowCurrent()
{
    const bool hover = m_hovered && m_hoverEnabled && !m_hover.isNull();
    SetPicture(hover ? m_hover : m_normal);
}

void TqmImgBtn::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    ShowCurrent();
    TqmImage::enterEvent(event);
}

void TqmImgBtn::leaveEvent(QEvent* event)
{
    m_hovered = false;
    ShowCurrent();
    TqmImage::leaveEvent(event);
}

void TqmImgBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    TqmImage::mouseReleaseEvent(event);
}

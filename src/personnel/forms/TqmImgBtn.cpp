/*
 * A picture button built on TqmImage. Each setter stores its value and calls ShowCurrent, which
 * shows the hover picture, the normal picture, or the framed caption when there is no normal
 * picture. Entering and leaving update the hovered state and report the hint. A left release
 * inside the button emits Clicked after the base handler.
 */
#include "personnel/forms/TqmImgBtn.h"

#include <QMouseEvent>

TqmImgBtn::TqmImgBtn(QWidget* parent) : TqmImage(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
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
    // The hand cursor is shown only while hover is enabled.
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ShowCurrent();
}

void TqmImgBtn::SetSelected(bool selected)
{
    m_selected = selected;
    // With hover disabled, the highlight comes from the selected state alone.
    SetHoverEnabled(!selected);
}

void TqmImgBtn::SetCaption(const QString& caption)
{
    m_caption = caption;
    ShowCurrent();
}

void TqmImgBtn::ShowCurrent()
{
    // For example, a selected button is highlighted; an unselected one under the mouse with hover
    // disabled is not.
    const bool highlighted = m_selected || (m_hovered && m_hoverEnabled);
    if (m_normal.isNull()) {
        // The caption in a frame, highlighted while the mouse is over it.
        setFrameStyle(m_caption.isEmpty() ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
        setForegroundRole(highlighted ? QPalette::Highlight : QPalette::WindowText);
        setText(m_caption);
        return;
    }
    setFrameStyle(QFrame::NoFrame);
    // Without a hover picture, a highlighted button keeps its normal picture.
    const QPixmap& shown = highlighted && !m_hover.isNull() ? m_hover : m_normal;
    // Showing the same picture again would undo the size and scaling the owner gave it.
    if (shown.cacheKey() != Picture().cacheKey() || pixmap().isNull())
        SetPicture(shown);
}

void TqmImgBtn::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    ShowCurrent();
    // Hints are reported only for hover-enabled buttons, so a selected button reports none.
    if (m_hoverEnabled)
        emit HintShown(m_hint);
    TqmImage::enterEvent(event);
}

void TqmImgBtn::leaveEvent(QEvent* event)
{
    m_hovered = false;
    ShowCurrent();
    if (m_hoverEnabled)
        emit HintHidden();
    TqmImage::leaveEvent(event);
}

void TqmImgBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // This is read before the base handler runs; a release dragged outside the button is not a
    // click.
    const bool clicked = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    TqmImage::mouseReleaseEvent(event);
    // Last: a click may close the window that holds the button.
    if (clicked)
        emit Clicked();
}

#pragma once

#include "ui/forms/TqmImage.h"

// A picture button of the desks: shows NormalPicture, and HoverPicture while the mouse is
// over it when HoverEnabled (the default) is set.
class TqmImgBtn : public TqmImage
{
    Q_OBJECT
public:
    explicit TqmImgBtn(QWidget* parent = nullptr);

    QPixmap NormalPicture() const { return m_normal; }
    // Shown at once unless the mouse is over the button and a hover picture is shown.
    void SetNormalPicture(const QPixmap& picture);
    QPixmap HoverPicture() const { return m_hover; }
    void SetHoverPicture(const QPixmap& picture);
    bool HoverEnabled() const { return m_hoverEnabled; }
    void SetHoverEnabled(bool enabled);
    bool Hovered() const { return m_hovered; }

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowCurrent();

    QPixmap m_normal;
    QPixmap m_hover;
    bool m_hoverEnabled = true;
    bool m_hovered = false;
};

#pragma once

#include "ui/forms/TqmImage.h"

// A picture button of the desks: shows NormalPicture, and HoverPicture while the mouse is
// over it when HoverEnabled (the default) is set. Without a normal picture it shows its
// caption as text in a frame, so a button whose picture files are missing stays usable.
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
    // A selected button keeps showing its hover picture and ignores the mouse (hover is
    // disabled); deselecting enables hover again.
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    // The text shown when there is no normal picture.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    // The text the button reports when the mouse enters it: a title line, an empty line and a
    // description.
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

signals:
    void Clicked();
    // The mouse entered a hover-enabled button.
    void HintShown(const QString& hint);
    // The mouse left a hover-enabled button.
    void HintHidden();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowCurrent();

    QPixmap m_normal;
    QPixmap m_hover;
    QString m_caption;
    QString m_hint;
    bool m_hoverEnabled = true;
    bool m_hovered = false;
    bool m_selected = false;
};

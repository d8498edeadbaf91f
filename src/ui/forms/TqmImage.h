#pragma once

#include <QLabel>
#include <QPixmap>

// A picture control (the photo boxes of the editors) that can fit its picture into its parent.
class TqmImage : public QLabel
{
    Q_OBJECT
public:
    explicit TqmImage(QWidget* parent = nullptr);

    QPixmap Picture() const { return m_picture; }
    // Shows the picture at its own size.
    void SetPicture(const QPixmap& picture);
    // Scales the picture to the largest size that fits the parent less a margin (2 pixels
    // left and top, 8 right and bottom), keeping its aspect ratio, and places it at (2, 2).
    // A picture without width or height stays at its own (empty) size.
    void FitToParent();

private:
    QPixmap m_picture;
};

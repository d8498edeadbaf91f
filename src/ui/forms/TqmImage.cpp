#include "ui/forms/TqmImage.h"

TqmImage::TqmImage(QWidget* parent) : QLabel(parent) {}

void TqmImage::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    setPixmap(picture);
    setScaledContents(false);
    resize(picture.size());
}

void TqmImage::FitToParent()
{
    SetPicture(m_picture);
    if (m_picture.width() <= 0 || m_picture.height() <= 0 || !parentWidget())
        return;
    const QSize room = parentWidget()->size() - QSize(10, 10);
    setScaledContents(true);
    setGeometry(QRect(QPoint(2, 2), m_picture.size().scaled(room, Qt::KeepAspectRatio)));
}

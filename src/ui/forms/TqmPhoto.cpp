#include "ui/forms/TqmPhoto.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CaptionHeight = 17;

int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

TqmPhoto::TqmPhoto(QWidget* parent) : QWidget(parent), m_picture(new QLabel(this)), m_caption(new QLabel(this))
{
    const int w = FrameSize.width();
    const int h = FrameSize.height();
    // The selection rectangle is the frame minus 2; the strip starts on its last line.
    setFixedSize(w, h - 2 + CaptionHeight);
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setScaledContents(true);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setGeometry(1, h - 2, w - 1, CaptionHeight);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setTextFormat(Qt::PlainText); // an image's stored name
    m_caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_caption->setAutoFillBackground(true);
    QPalette cream = m_caption->palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    m_caption->setPalette(cream);
    for (QLabel* part : {m_picture, m_caption})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The picture takes the frame's size minus 16 in the direction where it is relatively
// larger and is centred, at least 2 pixels in from the frame. The ratios are compared
// exactly, so a picture much smaller than the frame keeps inside it as well.
void TqmPhoto::SetPicture(const QPixmap& picture)
{
    m_pictureData = picture;
    m_picture->setPixmap(picture);
    const int w = picture.width();
    const int h = picture.height();
    m_picture->setVisible(w > 0 && h > 0);
    if (w <= 0 || h <= 0)
        return;
    const int boxW = FrameSize.width() - 16;
    const int boxH = FrameSize.height() - 16;
    QSize size;
    if (qint64(w) * boxH > qint64(h) * boxW)
        size = QSize(boxW, RoundHalfEven(double(h) * boxW / w));
    else
        size = QSize(RoundHalfEven(double(w) * boxH / h), boxH);
    const int left = std::max(2, RoundHalfEven((FrameSize.width() - size.width()) / 2.0));
    const int top = std::max(2, RoundHalfEven((FrameSize.height() - size.height()) / 2.0));
    m_picture->setGeometry(QRect(QPoint(left, top), size));
}

QString TqmPhoto::Caption() const
{
    return m_caption->text();
}

void TqmPhoto::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void TqmPhoto::SetSelected(bool selected)
{
    m_selected = selected;
    update();
}

void TqmPhoto::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame(QPoint(0, 0), FrameSize);
    qDrawShadePanel(&painter, frame, palette(), false, 1, &palette().brush(QPalette::Button));
    const QRect selection = frame.adjusted(1, 1, -1, -1);
    if (m_selected)
        painter.fillRect(selection, palette().color(QPalette::Active, QPalette::Highlight));
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(selection.adjusted(0, 0, -1, -1));
}

void TqmPhoto::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit MousePressed(event->button(), event->position().toPoint());
}

void TqmPhoto::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    emit DoubleClicked();
}

#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// A picture tile of the image pages: a raised frame (120 × 100) with a selection rectangle,
// the picture fitted inside, and a caption strip on cream along the frame's bottom edge.
// The tile's position is the frame's; the caption strip hangs 15 pixels below the frame.
class TqmPhoto : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize FrameSize{120, 100};

    explicit TqmPhoto(QWidget* parent = nullptr);

    QPixmap Picture() const { return m_pictureData; }
    // Copies the picture and fits it into the frame, keeping its aspect ratio.
    void SetPicture(const QPixmap& picture);
    QString Caption() const;
    void SetCaption(const QString& caption);
    // A text kept for the owner: the picture's file extension.
    QString Ext() const { return m_ext; }
    void SetExt(const QString& ext) { m_ext = ext; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // A selected tile's rectangle is filled with the active caption colour.
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);

signals:
    // Every press on the tile, the second press of a double click included.
    void MousePressed(Qt::MouseButton button, const QPoint& position);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_caption;
    QPixmap m_pictureData;
    QString m_ext;
    int m_tag = 0;
    bool m_selected = false;
};

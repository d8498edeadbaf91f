#pragma once

#include <QWidget>

class QLabel;

// The borderless start-up window with "splash.jpg" and a progress line.
class TSplashFrm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashFrm(const QString& programDirectory, QWidget* parent = nullptr);

    // Sets the line to the text, or with an empty text appends a progress dot; repaints at once.
    void ShowHint(const QString& text);
    QString HintText() const;

private:
    QLabel* m_image;
    QLabel* m_label;
};

#pragma once

#include <QDialog>
#include <functional>

// The root of every window: F1 opens the help topic named after the window, Enter and
// Shift+Enter move between fields, and a window without a border can be resized at its
// edges.
class TaFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TaFrm(QWidget* parent = nullptr);

    // Opens a help topic; an empty topic is the window's objectName without its last three
    // characters ("EmponListFrm" -> "EmponList").
    virtual void ShowHelp(const QString& topic = QString());
    QString HelpTopic() const;

    // Which edges a point of a borderless window of that size grabs (corners first).
    static Qt::Edges EdgeAt(const QPoint& pos, const QSize& size);

    // Opens a topic of the program's help; replaceable for tests.
    using HelpOpener = std::function<void(const QString& topic)>;
    static void SetHelpOpener(HelpOpener opener);
    static void OpenHelpTopic(const QString& topic);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool Borderless() const;
};

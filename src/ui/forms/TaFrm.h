#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

// The root of every window: F1 opens the help topic named after the window, Enter and
// Shift+Enter move between fields, and a window without a border can be resized at its
// edges.
class QPushButton;
class QUrl;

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
    // The page a topic opens: <helpDir>/<topic>.htm, or <helpDir>/index.htm when the topic has
    // no page. An empty helpDir is the help folder beside the program.
    static QString HelpPagePath(const QString& topic, const QString& helpDir = QString());
    // Opens a page or text file beside the program with the desktop's browser or program;
    // when none opens, in the program's help window. A missing file is said.
    static void OpenDocument(const QString& path);
    // How the desktop opens a file (QDesktopServices by default); tests install their own.
    using DocumentOpener = std::function<bool(const QUrl& url)>;
    static void SetDocumentOpener(DocumentOpener opener);

    // Closes the window as its frame's ✕ does: a module window with its sub-window (caption,
    // navigation entry and 窗口 menu item go too), any other window itself.
    void CloseWindow();

protected:
    // The layout of the modal dialogs: a client area filling the window over a sunken line
    // and a 48-pixel strip of right-aligned buttons (caption, objectName). Returns the client
    // area and the buttons.
    QWidget* BuildDialogFrame(const QList<QPair<QString, QString>>& buttons, QList<QPushButton*>& created);
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool Borderless() const;
};

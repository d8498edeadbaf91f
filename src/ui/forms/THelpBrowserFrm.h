#pragma once

#include <QWidget>

class QTextBrowser;

// "帮助": the program's own help window, a text browser for the help pages and the text files
// beside the program, used when the desktop opens no browser for them. One window, shown
// again for the next page; links between pages stay in it, web addresses go to the desktop.
class THelpBrowserFrm : public QWidget
{
    Q_OBJECT
public:
    // Shows an .htm page or a text file (UTF-8) in the help window, made when there is none.
    static THelpBrowserFrm* ShowDocument(const QString& path);
    // The open help window, or null.
    static THelpBrowserFrm* Current();

    QTextBrowser* Browser() const { return m_browser; }

private:
    explicit THelpBrowserFrm(QWidget* parent = nullptr);
    void Show(const QString& path);

    QTextBrowser* m_browser;
};

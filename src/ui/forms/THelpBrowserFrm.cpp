/*
 * Keeps a single top-level help window in a guarded pointer. ShowDocument makes the window when
 * there is none, loads the path and brings the window forward. Show loads an .htm or .html file as
 * an HTML page and puts any other file in as plain UTF-8 text. Back and forward are enabled from
 * the browser's own history signals, and the title follows the page's document title.
 */
#include "ui/forms/THelpBrowserFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Turns null when the window is deleted on closing, so the next ShowDocument builds a fresh one.
QPointer<THelpBrowserFrm> g_helpBrowser;

} // namespace

THelpBrowserFrm::THelpBrowserFrm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpBrowserFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("帮助"));
    resize(760, 560);
    auto* layout = NewPlainColumn(this);
    auto* bar = NewToolBar(this, Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("TextBrowser1"));
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser, 1);
    QAction* back = bar->addAction(QStringLiteral("后退"));
    back->setObjectName(QStringLiteral("BackAction1"));
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("前进"));
    forward->setObjectName(QStringLiteral("ForwardAction1"));
    forward->setEnabled(false);
    QAction* contents = bar->addAction(QStringLiteral("目录"));
    contents->setObjectName(QStringLiteral("ContentsAction1"));
    ConnectGuarded(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    ConnectGuarded(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    ConnectGuarded(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    ConnectGuarded(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    ConnectGuarded(contents, &QAction::triggered, this, [this] {
        // The list of pages beside the page shown (help pages only).
        const QUrl source = m_browser->source();
        // Only a page loaded from disk has a folder to look in: for a page at dir/a.htm the
        // contents page is dir/index.htm.
        if (source.isLocalFile())
            Show(QFileInfo(source.toLocalFile()).absolutePath() + QStringLiteral("/index.htm"));
    });
    // Runs after every page change, links followed inside the browser included, so the title stays
    // with the page shown.
    ConnectGuarded(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("帮助") : QStringLiteral("帮助 - ") + title);
    });
}

THelpBrowserFrm* THelpBrowserFrm::Current()
{
    return g_helpBrowser;
}

THelpBrowserFrm* THelpBrowserFrm::ShowDocument(const QString& path)
{
    if (!g_helpBrowser)
        g_helpBrowser = new THelpBrowserFrm();
    g_helpBrowser->Show(path);
    // show makes the window visible, raise puts it above other windows and activateWindow gives it
    // the keyboard focus, for a window already open as well as a new one.
    g_helpBrowser->show();
    g_helpBrowser->raise();
    g_helpBrowser->activateWindow();
    return g_helpBrowser;
}

void THelpBrowserFrm::Show(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    // The suffix is lower-cased first, so Guide.HTM loads as a page; any other suffix, or none,
    // takes the text path.
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
        return;
    }
    // A text file is shown as it is written, never read as markup.
    QFile file(path);
    // A file that cannot be opened shows the reason in the browser instead of raising an error.
    if (file.open(QIODevice::ReadOnly))
        m_browser->setPlainText(QString::fromUtf8(file.readAll()));
    else
        m_browser->setPlainText(QStringLiteral("无法读取文件 %1: %2").arg(path, file.errorString()));
    // Only the text path sets the title here; pages get theirs from the sourceChanged handler.
    setWindowTitle(QStringLiteral("帮助 - ") + info.fileName());
}

#include "ui/forms/TaFrm.h"

#include "data/TMessages.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/THelpBrowserFrm.h"
#include "ui/forms/WindowLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

TaFrm::HelpOpener g_helpOpener;
TaFrm::DocumentOpener g_documentOpener;

// Enter stays a line break in multi-line boxes and presses a focused button.
bool EnterBelongsToWidget(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w);
}

} // namespace

TaFrm::TaFrm(QWidget* parent) : QDialog(parent)
{
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    setMouseTracking(true);
}

void TaFrm::SetHelpOpener(HelpOpener opener)
{
    g_helpOpener = std::move(opener);
}

QString TaFrm::HelpPagePath(const QString& topic, const QString& helpDir)
{
    // The help is HTML beside the program: help/<topic>.htm; a topic without a page shows the
    // list of all pages.
    const QString dir = helpDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/help") : helpDir;
    const QString page = dir + QLatin1Char('/') + topic + QStringLiteral(".htm");
    if (!topic.isEmpty() && QFileInfo::exists(page))
        return page;
    return dir + QStringLiteral("/index.htm");
}

void TaFrm::OpenHelpTopic(const QString& topic)
{
    if (g_helpOpener) {
        g_helpOpener(topic);
        return;
    }
    OpenDocument(HelpPagePath(topic));
}

void TaFrm::SetDocumentOpener(DocumentOpener opener)
{
    g_documentOpener = std::move(opener);
}

void TaFrm::OpenDocument(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        ShowInfo(QStringLiteral("没有找到文件 %1").arg(path));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    const bool opened = g_documentOpener ? g_documentOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        THelpBrowserFrm::ShowDocument(path);
}

QString TaFrm::HelpTopic() const
{
    return objectName().left(qMax(0, objectName().size() - 3));
}

void TaFrm::ShowHelp(const QString& topic)
{
    OpenHelpTopic(topic.isEmpty() ? HelpTopic() : topic);
}

void TaFrm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !EnterBelongsToWidget(QApplication::focusWidget())) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

QWidget* TaFrm::BuildDialogFrame(const QList<QPair<QString, QString>>& buttons, QList<QPushButton*>& created)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = NewPlainColumn(this);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel1"));
    layout->addWidget(client, 1);
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("BgBevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(48);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 8, 12, 8);
    created = AddButtonRow(row, strip, buttons);
    layout->addWidget(strip);
    return client;
}

Qt::Edges TaFrm::EdgeAt(const QPoint& p, const QSize& s)
{
    const int x = p.x(), y = p.y(), w = s.width(), h = s.height();
    if (x < 10 && y < 10)
        return Qt::TopEdge | Qt::LeftEdge;
    if (x > w - 10 && y < 10)
        return Qt::TopEdge | Qt::RightEdge;
    if (x > w - 10 && y > h - 10)
        return Qt::BottomEdge | Qt::RightEdge;
    if (x < 10 && y > h - 10)
        return Qt::BottomEdge | Qt::LeftEdge;
    if (x < 5)
        return Qt::LeftEdge;
    if (y < 5)
        return Qt::TopEdge;
    if (x > w - 5)
        return Qt::RightEdge;
    if (y > h - 5)
        return Qt::BottomEdge;
    return {};
}

bool TaFrm::Borderless() const
{
    return isWindow() && (windowFlags() & Qt::FramelessWindowHint);
}

void TaFrm::mousePressEvent(QMouseEvent* event)
{
    if (Borderless() && event->button() == Qt::LeftButton) {
        const Qt::Edges edges = EdgeAt(event->position().toPoint(), size());
        if (edges && windowHandle() && windowHandle()->startSystemResize(edges))
            return;
    }
    QDialog::mousePressEvent(event);
}

void TaFrm::mouseMoveEvent(QMouseEvent* event)
{
    if (Borderless()) {
        const Qt::Edges e = EdgeAt(event->position().toPoint(), size());
        const bool diagonalDown = e == (Qt::TopEdge | Qt::LeftEdge) || e == (Qt::BottomEdge | Qt::RightEdge);
        const bool diagonalUp = e == (Qt::TopEdge | Qt::RightEdge) || e == (Qt::BottomEdge | Qt::LeftEdge);
        if (diagonalDown)
            setCursor(Qt::SizeFDiagCursor);
        else if (diagonalUp)
            setCursor(Qt::SizeBDiagCursor);
        else if (e & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (e & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
    }
    QDialog::mouseMoveEvent(event);
}

void TaFrm::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

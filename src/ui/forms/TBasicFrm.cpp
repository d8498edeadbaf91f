#include "ui/forms/TBasicFrm.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TNavHost* g_host = nullptr;
}

void SetNavHost(TNavHost* host)
{
    g_host = host;
}

TNavHost* NavHost()
{
    return g_host;
}

TBasicFrm::TBasicFrm(QWidget* parent) : TaFrm(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Widget);
}

TBasicFrm::~TBasicFrm()
{
    if (m_registered && g_host)
        g_host->RemoveNavEntry(this);
}

void TBasicFrm::OpenModuleWindow(TBasicFrm* window)
{
    if (g_host && g_host->ModuleArea()) {
        QMdiSubWindow* sub = g_host->ModuleArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(window->windowIcon());
        // Ctrl+F4 is the main window's (it closes the active window wherever the focus is);
        // the frame's own copy of the shortcut would make it ambiguous.
        if (QMenu* menu = sub->systemMenu())
            for (QAction* action : menu->actions())
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                    action->setShortcut(QKeySequence());
        sub->showMaximized();
        window->show();
        QMdiArea* area = g_host->ModuleArea();
        area->setActiveSubWindow(sub);
        // A window opened right after a modal dialog (新建 → a picker) stays in front: the
        // area would otherwise bring back the window it had active when the dialog took over.
        QTimer::singleShot(0, sub, [area, sub] { area->setActiveSubWindow(sub); });
        return;
    }
    window->show();
}

QMdiSubWindow* TBasicFrm::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TBasicFrm::RegisterNavWindow()
{
    if (m_registered || !g_host)
        return;
    m_registered = true;
    g_host->AddNavEntry(this, windowTitle());
}

void TBasicFrm::RenameNavEntry(const QString& caption)
{
    if (m_registered && g_host)
        g_host->RenameNavEntry(this, caption);
}

void TBasicFrm::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close a module window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TaFrm::keyPressEvent(event);
}

void TBasicFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && SubWindow())
        SubWindow()->setWindowTitle(windowTitle());
    TaFrm::changeEvent(event);
}

bool TBasicFrm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn) {
        if (g_host)
            g_host->SelectNavEntryFor(this);
    }
    return TaFrm::event(event);
}

QVBoxLayout* TBasicFrm::BuildToolBarColumn(QToolBar*& bar)
{
    auto* column = NewPlainColumn(this);
    bar = AddToolBar(column);
    return column;
}

QToolBar* TBasicFrm::AddToolBar(QLayout* column)
{
    auto* bar = NewToolBar(this, Qt::ToolButtonTextUnderIcon);
    column->addWidget(bar);
    return bar;
}

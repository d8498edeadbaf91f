#include "app/forms/TmainFrm.h"

#include "app/TProductInfo.h"
#include "data/TDatabase.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <vector>

namespace {
std::vector<std::function<void()>>& ExitSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void TmainFrm::AddExitStep(std::function<void()> step) { ExitSteps().push_back(std::move(step)); }

TmainFrm::TmainFrm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    resize(800, 600);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea1"));
    setCentralWidget(m_mdi);

    QMenu* system = menuBar()->addMenu(QStringLiteral("系统(&S)"));
    QAction* exit = system->addAction(QStringLiteral("退出系统"));
    exit->setObjectName(QStringLiteral("ExitAction1"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->showMessage(AppDatabase().IsConnected() ? AppDatabase().DataSourceName() : QString());
    setWindowTitle(QStringLiteral("%1 - %2").arg(ProductInfo().title, ProductInfo().version));
}

void TmainFrm::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("%1 - %2").arg(ProductInfo().title, ProductInfo().version));
    QMainWindow::showEvent(event);
}

void TmainFrm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
    hide();
    for (const auto& step : ExitSteps())
        step();
    AppDatabase().SetConnected(false);
}

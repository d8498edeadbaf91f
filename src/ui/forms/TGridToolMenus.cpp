#include "ui/forms/TGridToolMenus.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridBase.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

void AttachGridMenus(QToolBar* bar, QAction* exportAction, QAction* settings, QWidget* owner,
                     std::function<TqmGridBase*()> currentGrid)
{
    auto onGrid = [currentGrid](void (TqmGridBase::*click)()) {
        return [currentGrid, click] {
            if (TqmGridBase* grid = currentGrid())
                (grid->*click)();
        };
    };
    auto* exportMenu = new QMenu(owner);
    ConnectGuarded(exportMenu->addAction(QStringLiteral("导出到Excel文档")), &QAction::triggered, owner,
                   onGrid(&TqmGridBase::SaveToExcelClick));
    ConnectGuarded(exportMenu->addAction(QStringLiteral("导出到Html网页文件")), &QAction::triggered, owner,
                   onGrid(&TqmGridBase::SaveToHtmlClick));
    exportAction->setMenu(exportMenu);
    auto* settingsMenu = new QMenu(owner);
    ConnectGuarded(settingsMenu->addAction(QStringLiteral("列选择")), &QAction::triggered, owner,
                   onGrid(&TqmGridBase::PickColumnsClick));
    ConnectGuarded(settingsMenu->addAction(QStringLiteral("保存表格样式")), &QAction::triggered, owner,
                   onGrid(&TqmGridBase::SaveLayoutClick));
    settings->setMenu(settingsMenu);
    for (QAction* a : {exportAction, settings})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setPopupMode(QToolButton::InstantPopup);
}

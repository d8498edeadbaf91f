/*
 * Builds the common tail of grid windows' tool bars and gives their 导出 and 设置 actions drop-down
 * menus. The menus hold either one grid's own actions (AttachGridActions) or items that act on
 * whatever grid a callback returns at click time (AttachGridMenus). AddGridTools must run first,
 * because the attach functions hang their menus on the actions it made. Both attach functions end
 * by turning the two buttons into instant drop-downs.
 */
#include "ui/forms/TGridToolMenus.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridBase.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// InstantPopup makes a click on the button open its menu instead of triggering the action itself;
// an action with no button on this bar gives a null widget and is skipped.
void DropDownsOnClick(QToolBar* bar, std::initializer_list<QAction*> actions)
{
    for (QAction* a : actions)
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setPopupMode(QToolButton::InstantPopup);
}

} // namespace

QAction* AddToolAction(QToolBar* bar, const QString& text, const char* name)
{
    QAction* a = bar->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

TGridTools AddGridTools(QToolBar* bar)
{
    TGridTools tools{};
    tools.exportAction = AddToolAction(bar, QStringLiteral("导出"), "ExportAction1");
    tools.print = AddToolAction(bar, QStringLiteral("打印"), "PrintAction1");
    tools.settings = AddToolAction(bar, QStringLiteral("设置"), "SettingsAction1");
    bar->addSeparator();
    tools.close = AddToolAction(bar, QStringLiteral(" 退出 "), "CloseAction1");
    return tools;
}

QMenu* AttachGridActions(QToolBar* bar, const TGridTools& tools, TqmGridBase* grid, QWidget* owner)
{
    // The menus are parented to owner, so they live and die with that window.
    auto* exportMenu = new QMenu(owner);
    exportMenu->addAction(grid->ActionExport2Excel());
    exportMenu->addAction(grid->ActionExport2Html());
    tools.exportAction->setMenu(exportMenu);
    auto* settingsMenu = new QMenu(owner);
    settingsMenu->addAction(grid->ActionColVisible());
    settingsMenu->addAction(grid->ActionTableStyleSave());
    tools.settings->setMenu(settingsMenu);
    DropDownsOnClick(bar, {tools.exportAction, tools.settings});
    return settingsMenu;
}

void AttachGridMenus(QToolBar* bar, QAction* exportAction, QAction* settings, QWidget* owner,
                     std::function<TqmGridBase*()> currentGrid)
{
    // An item of the menu that runs the click on the grid shown at the time.
    auto addItem = [owner, currentGrid](QMenu* menu, const QString& caption, void (TqmGridBase::*click)()) {
        // currentGrid is asked at each click rather than when the menu is built, so switching tabs
        // is followed; a null grid makes the item do nothing.
        ConnectGuarded(menu->addAction(caption), &QAction::triggered, owner, [currentGrid, click] {
            if (TqmGridBase* grid = currentGrid())
                (grid->*click)();
        });
    };
    auto* exportMenu = new QMenu(owner);
    addItem(exportMenu, QStringLiteral("导出到Excel文档"), &TqmGridBase::SaveToExcelClick);
    addItem(exportMenu, QStringLiteral("导出到Html网页文件"), &TqmGridBase::SaveToHtmlClick);
    exportAction->setMenu(exportMenu);
    auto* settingsMenu = new QMenu(owner);
    addItem(settingsMenu, QStringLiteral("列选择"), &TqmGridBase::PickColumnsClick);
    addItem(settingsMenu, QStringLiteral("保存表格样式"), &TqmGridBase::SaveLayoutClick);
    settings->setMenu(settingsMenu);
    DropDownsOnClick(bar, {exportAction, settings});
}

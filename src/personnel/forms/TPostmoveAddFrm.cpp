/*
 * Opens a post-move editor without a list, registers it for navigation, then loads the given
 * person.
 */
#include "personnel/forms/TPostmoveAddFrm.h"

TPostmoveAddFrm::TPostmoveAddFrm(QWidget* parent) : TPostmoveEditFrm({}, {}, parent)
{
    // The fields start disabled.
    FieldArea()->setEnabled(false);
}

TPostmoveAddFrm* TPostmoveAddFrm::OpenFor(const REmployee& employee, const REmpjoin& employment)
{
    auto* window = new TPostmoveAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    window->LoadEmployee(employee, employment);
    return window;
}

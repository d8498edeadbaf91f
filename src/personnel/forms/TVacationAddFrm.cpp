/*
 * A vacation editor with no list, whose field area starts disabled; OpenFor opens it as a module
 * window, registers it for navigation, and only then loads the employee and the employment.
 */
#include "personnel/forms/TVacationAddFrm.h"

TVacationAddFrm::TVacationAddFrm(QWidget* parent) : TVacationEditFrm({}, {}, parent)
{
    FieldArea()->setEnabled(false);
}

TVacationAddFrm* TVacationAddFrm::OpenFor(const REmployee& employee, const REmpjoin& employment)
{
    auto* window = new TVacationAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    window->LoadEmployee(employee, employment);
    return window;
}

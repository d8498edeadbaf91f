/*
 * Creates the dimission editor without list links and with its fields disabled; OpenFor registers
 * the window and then loads the employee.
 */
#include "personnel/forms/TDimissionAddFrm.h"

TDimissionAddFrm::TDimissionAddFrm(QWidget* parent) : TDimissionEditFrm({}, {}, parent)
{
    FieldArea()->setEnabled(false);
}

TDimissionAddFrm* TDimissionAddFrm::OpenFor(const REmployee& employee, const REmpjoin& employment)
{
    auto* window = new TDimissionAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    window->LoadEmployee(employee, employment);
    return window;
}

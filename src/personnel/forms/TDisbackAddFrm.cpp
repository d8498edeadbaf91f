/*
 * Creates the reinstatement editor with its fields disabled; OpenFor registers the window and then
 * opens a new record from the given dimission.
 */
#include "personnel/forms/TDisbackAddFrm.h"

TDisbackAddFrm::TDisbackAddFrm(QWidget* parent) : TDisbackEditFrm({}, {}, parent)
{
    FieldArea()->setEnabled(false);
}

TDisbackAddFrm* TDisbackAddFrm::OpenFor(const REmployee& employee, const REmpjoin& employment,
                                        const REmpjout& dimission)
{
    auto* window = new TDisbackAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    window->LoadDeparted(employee, employment, dimission);
    return window;
}

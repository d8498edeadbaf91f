#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

class QWidget;

// The editor of an employee's events (TEditor) opened without a list (main window, on-job
// register, profile editor): it starts blank with its fields disabled and works by key.
// OpenFor opens the window TWindow, registered, on a new event of that employee.
template <class TWindow, class TEditor> class TPersonEventAddFrm : public TEditor
{
public:
    static TWindow* OpenFor(const REmployee& employee, const REmpjoin& employment)
    {
        auto* window = new TWindow();
        TEditor::OpenModuleWindow(window);
        window->RegisterNavWindow();
        window->LoadEmployee(employee, employment);
        return window;
    }

protected:
    explicit TPersonEventAddFrm(QWidget* parent) : TEditor({}, {}, parent) { this->FieldArea()->setEnabled(false); }
};

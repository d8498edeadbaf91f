/*
 * Opens a contract window for one employee without a list. The window is opened and registered,
 * then given a new record for that employee with today as sign and start date and no expiry. It is
 * then shown as a new record.
 */
#include "contracts/forms/TContractAddFrm.h"

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

#include <QDate>

TContractAddFrm::TContractAddFrm(QWidget* parent) : TContractEditFrm({}, {}, parent)
{
    FieldArea()->setEnabled(false);
}

TContractAddFrm* TContractAddFrm::OpenFor(const REmployee& employee, const REmpjoin& employment)
{
    auto* window = new TContractAddFrm();
    OpenModuleWindow(window);
    window->RegisterNavWindow();
    RContract record;
    record.EmpId = employee.Id;
    record.EmpCode = employment.Code;
    record.EmpName = employee.Name;
    const QDate today = QDate::currentDate();
    record.Signdate = today;
    record.Validate = today;
    record.Invalidate = QVariant(); // an open-ended contract until the user gives an expiry
    // m_record is filled before ShowNewRecord, so the new record shown is this one.
    window->m_record = record;
    window->ShowNewRecord();
    return window;
}

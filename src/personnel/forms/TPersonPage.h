#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

#include <QWidget>

// A page of the profile editor that another subsystem provides (the certificates page of
// contracts): the editor shows it for a stored employee and hands it the employee shown.
class TPersonPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows that employee's records.
    virtual void LoadForEmployee(const REmployee& employee, const REmpjoin& employment) = 0;
};

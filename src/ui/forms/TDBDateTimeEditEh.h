#pragma once

#include "ui/forms/TFieldBoundControl.h"
#include "ui/forms/TqmNullableDateEdit.h"

// A date box bound to a date field of a data set's current row: a cleared check box is
// null. Every change the user makes is written into the field at once.
class TDBDateTimeEditEh : public TFieldBoundControl<TqmNullableDateEdit>
{
    Q_OBJECT
public:
    explicit TDBDateTimeEditEh(QWidget* parent = nullptr);
};

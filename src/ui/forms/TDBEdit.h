#pragma once

#include "ui/forms/TFieldBoundControl.h"
#include "ui/forms/TqmEdit.h"

// An edit box bound to a field of a data set's current row (a criteria record of a list
// window): it shows the field and writes the typed value back when the focus leaves and
// when the data set asks for pending input. An empty box is null; number fields take
// number keys only, text fields at most their size in characters. A read-only box keeps
// its colour on entry.
class TDBEdit : public TFieldBoundControl<TqmEdit>
{
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

protected:
    void FieldBound() override;
    void focusOutEvent(QFocusEvent* event) override;
};

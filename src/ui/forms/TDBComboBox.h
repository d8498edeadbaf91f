#pragma once

#include "ui/forms/TFieldBoundControl.h"
#include "ui/forms/TqmComboBox.h"

// A drop-down bound to a field of a data set's current row: it shows the field's text and
// writes the chosen or typed text back when an entry is picked, when the focus leaves and
// when the data set asks for pending input. An empty text is null; a text field takes at
// most its size in characters.
class TDBComboBox : public TFieldBoundControl<TqmComboBox>
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

protected:
    void FieldBound() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(const QVariant& value);
};

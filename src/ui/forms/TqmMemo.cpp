#include "ui/forms/TqmMemo.h"

#include "ui/forms/TFocusColour.h"

TqmMemo::TqmMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* colour = new TFocusColour(this);
    colour->SetReadOnlyColour(QColor(255, 255, 0));
}

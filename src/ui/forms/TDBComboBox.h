#pragma once

#include "data/TFieldLink.h"
#include "ui/forms/TqmComboBox.h"

class TCustomWhere;

// A drop-down bound to a field of a data set's current row: it shows the field's text and
// writes the chosen or typed text back when an entry is picked, when the focus leaves and
// when the data set asks for pending input. An empty text is null; a text field takes at
// most its size in characters.
class TDBComboBox : public TqmComboBox
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    void SetDataField(TDataSet* dataSet, const QString& fieldName);
    void SetDataField(TCustomWhere& criteria, const QString& fieldName);
    TField* Field() const { return m_link.Field(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(const QVariant& value);

    TFieldLink m_link;
};

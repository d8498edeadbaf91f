#pragma once

#include "data/TFieldLink.h"
#include "ui/forms/TqmEdit.h"

class TCustomWhere;

// An edit box bound to a field of a data set's current row (a criteria record of a list
// window): it shows the field and writes the typed value back when the focus leaves and
// when the data set asks for pending input. An empty box is null; number fields take
// number keys only, text fields at most their size in characters. A read-only box keeps
// its colour on entry.
class TDBEdit : public TqmEdit
{
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void SetDataField(TDataSet* dataSet, const QString& fieldName);
    void SetDataField(TCustomWhere& criteria, const QString& fieldName);
    TField* Field() const { return m_link.Field(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    TFieldLink m_link;
};

#pragma once

#include "data/TFieldLink.h"
#include "ui/forms/TqmNullableDateEdit.h"

class TCustomWhere;

// A date box bound to a date field of a data set's current row: a cleared check box is
// null. Every change the user makes is written into the field at once.
class TDBDateTimeEditEh : public TqmNullableDateEdit
{
    Q_OBJECT
public:
    explicit TDBDateTimeEditEh(QWidget* parent = nullptr);

    void SetDataField(TDataSet* dataSet, const QString& fieldName);
    void SetDataField(TCustomWhere& criteria, const QString& fieldName);
    TField* Field() const { return m_link.Field(); }

private:
    TFieldLink m_link;
};

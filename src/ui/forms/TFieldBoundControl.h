#pragma once

#include "data/TCustomWhere.h"
#include "data/TField.h"
#include "data/TFieldLink.h"

// What the data-aware controls share: a control of kind Base bound through a TFieldLink to
// a field of a data set's current row, or of a list window's criteria record. Binding
// calls FieldBound, where a control takes over the field's limits.
template <class Base> class TFieldBoundControl : public Base
{
public:
    void SetDataField(TDataSet* dataSet, const QString& fieldName)
    {
        m_link.Bind(dataSet, fieldName);
        FieldBound();
    }
    void SetDataField(TCustomWhere& criteria, const QString& fieldName)
    {
        SetDataField(&criteria.DataSet(), fieldName);
    }
    TField* Field() const { return m_link.Field(); }

protected:
    TFieldBoundControl(QWidget* parent, TFieldLink::ShowFunction show, TFieldLink::InputFunction input)
        : Base(parent), m_link(std::move(show), std::move(input))
    {
    }
    virtual void FieldBound() {}

    TFieldLink m_link;
};

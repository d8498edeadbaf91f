#include "data/TFieldLink.h"

#include "data/TDataSet.h"
#include "data/TMessages.h"
#include "data/TQmError.h"

#include <QScopedValueRollback>

TFieldLink::TFieldLink(ShowFunction show, InputFunction input) : m_show(std::move(show)), m_input(std::move(input)) {}

TFieldLink::~TFieldLink()
{
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
}

void TFieldLink::Bind(TDataSet* dataSet, const QString& fieldName)
{
    if (dataSet)
        dataSet->FieldByName(fieldName); // an unknown field raises before anything changes
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (m_dataSet)
        m_dataSet->AddObserver(this);
    Refresh();
}

// Looked up by name each time: a reopened data set rebuilds its undeclared fields.
TField* TFieldLink::Field() const
{
    return m_dataSet ? m_dataSet->FindField(m_fieldName) : nullptr;
}

void TFieldLink::Write()
{
    TField* field = Field();
    if (!field)
        return;
    const QVariant value = field->Coerce(m_input(*field));
    if (value == field->Value())
        return;
    const QScopedValueRollback<bool> writing(m_writing, true);
    const TDataSet::State state = m_dataSet->GetState();
    if (state != TDataSet::State::Edit && state != TDataSet::State::Insert) {
        if (m_dataSet->RecNo() < 0)
            m_dataSet->Append();
        else
            m_dataSet->Edit();
    }
    field->SetValue(value);
}

void TFieldLink::WriteOrShow()
{
    try {
        Write();
    } catch (const TQmError& error) {
        if (!error.Silent())
            ShowInfo(error.Message());
    }
}

void TFieldLink::Refresh()
{
    if (m_writing)
        return;
    const TField* field = Field();
    m_show(field ? field->Value() : QVariant());
}

void TFieldLink::RowChanged(int row)
{
    if (row == m_dataSet->RecNo())
        Refresh();
}

void TFieldLink::CurrentValueChanged(int field)
{
    const TField* own = Field();
    if (field < 0 || (own && own->Index() == field))
        Refresh();
}

void TFieldLink::DataSetDestroyed()
{
    m_dataSet = nullptr;
    m_show(QVariant());
}

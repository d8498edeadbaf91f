#include "support/TMemoryTable.h"

TMemoryTable::TMemoryTable() : m_set(std::make_unique<TDataSet>()) {}

TMemoryTable::~TMemoryTable() = default;

TMemoryTable& TMemoryTable::Field(TFieldKind kind, const QString& name, const QString& label, int size, bool visible)
{
    m_set->AddField(kind, name, size, visible, label);
    return *this;
}

void TMemoryTable::Open()
{
    if (!m_open) {
        m_set->CreateDataSet();
        m_open = true;
    }
}

TMemoryTable& TMemoryTable::Row(const QVariantList& values)
{
    Inserting(values);
    m_set->Post();
    return *this;
}

TMemoryTable& TMemoryTable::Inserting(const QVariantList& values)
{
    Open();
    m_set->Append();
    for (int f = 0; f < values.size() && f < m_set->FieldCount(); ++f)
        m_set->SetCurrentValue(f, m_set->Field(f)->Coerce(values[f]));
    return *this;
}

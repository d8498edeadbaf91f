#include "data/TQmClientDataSet.h"

#include <algorithm>

TQmClientDataSet::TQmClientDataSet() : m_dataSet(std::make_unique<TDataSet>()) {}

TQmClientDataSet::~TQmClientDataSet() = default;

TField* TQmClientDataSet::AddField(TFieldKind kind, const QString& name, bool visible, const QString& label)
{
    return m_dataSet->AddField(kind, name, -1, visible, label);
}

TField* TQmClientDataSet::AddFieldDef(TFieldKind kind, const QString& name, int size, bool visible,
                                      const QString& label)
{
    constexpr int kDefaultSize = 20;
    constexpr int kLargestSize = 140;
    m_definitionSizes.insert(name.toLower(), size);
    const int fieldSize = size > kDefaultSize ? std::min(size, kLargestSize) : kDefaultSize;
    return m_dataSet->AddField(kind, name, fieldSize, visible, label);
}

int TQmClientDataSet::DefinitionSize(const QString& name) const
{
    return m_definitionSizes.value(name.toLower(), 0);
}

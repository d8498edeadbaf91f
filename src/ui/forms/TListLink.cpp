#include "ui/forms/TListLink.h"

#include "data/TDataSet.h"

bool TListLink::Holds(int id) const
{
    if (!m_window || !m_rows)
        return false;
    if (id <= 0)
        return true;
    return m_rows->Active() && m_rows->Locate(QStringLiteral("Id"), id);
}

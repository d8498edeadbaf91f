#include "data/TTransaction.h"

#include "data/TDatabase.h"

TTransaction::TTransaction(TDatabase& db) : m_db(db)
{
    m_db.BeginTrans();
}

TTransaction::~TTransaction()
{
    if (!m_open)
        return;
    try {
        m_db.RollbackTrans();
    } catch (...) {
        // The connection is gone; nothing of this level was committed.
    }
}

void TTransaction::Commit()
{
    m_open = false;
    m_db.CommitTrans();
}

void TTransaction::Rollback()
{
    m_open = false;
    m_db.RollbackTrans();
}

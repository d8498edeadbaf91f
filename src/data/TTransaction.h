#pragma once

class TDatabase;

// One transaction level for the length of a block: rolled back when the block is left
// without Commit (an error was raised), committed by Commit.
class TTransaction
{
public:
    explicit TTransaction(TDatabase& db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;

    void Commit();
    void Rollback();

private:
    TDatabase& m_db;
    bool m_open = true;
};

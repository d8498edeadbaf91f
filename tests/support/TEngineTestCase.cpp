/*
 * Connects a fresh database for each engine row before every test, signs in sa, then runs the
 * class's fillRows.
 */
#include "support/TEngineTestCase.h"

#include "data/TDatabase.h"
#include "security/TOperator.h"
#include "support/TTestDatabase.h"

#include <QTest>

void TEngineTestCase::initTestCase_data()
{
    TTestDatabase::AddEngineRows();
}

void TEngineTestCase::init()
{
    // The engine comes from the global data row that initTestCase_data added.
    QFETCH_GLOBAL(QString, engine);
    QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
    CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
    // The rows are filled after sign-in, so they are written as sa.
    if (m_fillRows)
        m_fillRows();
}

#include "support/forms/TMainWindowTestCase.h"

#include <QTest>

void TMainWindowTestCase::init()
{
    m_main = StartMainWindow(m_config.path(), m_employees);
    QVERIFY(m_main);
}

void TMainWindowTestCase::cleanup()
{
    StopMainWindow(m_main);
}

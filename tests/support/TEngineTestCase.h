#pragma once

#include <QObject>

#include <functional>

// The fixture of a data test class whose every test runs on each engine (TTestDatabase::Engines): before each
// test a fresh database of the engine with the program's schema as AppDatabase(), "sa" signed in, and then the
// rows the class's tests start from (fillRows, when given). A test class that needs more before each test
// declares its own init() and calls this one first.
class TEngineTestCase : public QObject
{
    Q_OBJECT

public:
    explicit TEngineTestCase(std::function<void()> fillRows = {}) : m_fillRows(std::move(fillRows)) {}

protected slots:
    void initTestCase_data();
    void init();

private:
    std::function<void()> m_fillRows;
};

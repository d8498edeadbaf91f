#pragma once

#include <QObject>

// The fixture of a data test class whose every test runs on each engine (TTestDatabase::Engines): before each
// test a fresh database of the engine with the program's schema as AppDatabase(), "sa" signed in. A test class
// that needs more before each test declares its own init() and calls this one first.
class TEngineTestCase : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase_data();
    void init();
};

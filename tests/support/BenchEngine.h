#pragma once

#include <QString>

// The database engine a benchmark runs on: its first argument, "sqlite" when it has none.
QString BenchEngine(int argc, char* argv[]);

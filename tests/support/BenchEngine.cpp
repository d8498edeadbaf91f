/*
 * Picks the benchmark's engine from its first command-line argument.
 */
#include "support/BenchEngine.h"

QString BenchEngine(int argc, char* argv[])
{
    return argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("sqlite");
}

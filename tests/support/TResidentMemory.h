#pragma once

#include <QtGlobal>

// The resident memory of this process in KiB (VmRSS of /proc/self/status), 0 when unknown;
// the benchmarks report growth per row with it.
qint64 ResidentKb();

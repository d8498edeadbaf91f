#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs every test on SQLite. Any report fails the test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build-sanitize/build.ninja ]; then
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DQMHRM_SANITIZE=ON \
        -DQMHRM_BENCH=OFF >/dev/null
fi
# Only what the tests run: the test programs, the libraries and the .xls reader they start.
cmake --build build-sanitize --target test_programs
# Leaks are not checked: Qt, fontconfig and the drivers keep process-lifetime caches.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
unset QMHRM_TEST_PG QMHRM_REQUIRE_PG
ctest --test-dir build-sanitize --output-on-failure -j2 "$@"

#!/usr/bin/env bash
# Builds and runs the benchmarks on SQLite and on a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
pgdir=$(mktemp -d /tmp/qmhrm-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
export QMHRM_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir" "${QMHRM_PG_PORT:-55433}")
# Benchmarks on the database run on both engines; the others work in memory.
for engine in sqlite postgresql; do
    build/bin/bench_open100k "$engine"
    build/bin/bench_employees "$engine"
    build/bin/bench_saves "$engine"
    build/bin/bench_payroll "$engine"
    build/bin/bench_paymonths "$engine"
    build/bin/bench_import "$engine"
done
# Round trips per action are counted on the server only.
build/bin/bench_roundtrips
build/bin/bench_sortfilter
build/bin/bench_export
build/bin/bench_report

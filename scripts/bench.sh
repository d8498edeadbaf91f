#!/usr/bin/env bash
# Builds and runs the benchmarks on SQLite and on a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
pgdir=$(mktemp -d /tmp/qmhrm-pg.XXXXXX)
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
export QMHRM_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir" "${QMHRM_PG_PORT:-55433}")
for bench in build/bin/bench_*; do
    for engine in sqlite postgresql; do
        "$bench" "$engine"
    done
done

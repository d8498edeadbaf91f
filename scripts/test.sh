#!/usr/bin/env bash
# Installs what the project needs, builds it, starts a throwaway PostgreSQL cluster and
# runs every test on SQLite and on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
pgdir=$(mktemp -d /tmp/qmhrm-pg.XXXXXX)
port=${QMHRM_PG_PORT:-55432}
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
export QMHRM_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir" "$port")
export QMHRM_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 "$@"

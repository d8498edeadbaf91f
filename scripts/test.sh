#!/usr/bin/env bash
# Installs what the project needs, builds it, starts a throwaway PostgreSQL cluster and
# runs every test on SQLite and on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
pgdir=$(mktemp -d /tmp/qmhrm-pg.XXXXXX)
# The first free port from 55432 on (another cluster may hold one); QMHRM_PG_PORT chooses one.
port=${QMHRM_PG_PORT:-}
if [ -z "$port" ]; then
    for port in $(seq 55432 55532); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
    done
fi
trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
# A cluster that does not start stops the run here.
QMHRM_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir" "$port")
export QMHRM_TEST_PG
export QMHRM_REQUIRE_PG=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 "$@"

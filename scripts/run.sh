#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it on its embedded database
# (build/bin/qmhrm.db beside the program, created on the first start).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/bin/qmhrm "$@"

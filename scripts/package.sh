#!/usr/bin/env bash
# Builds the Debian package qmhrm_<version>_amd64.deb with CPack into the build folder
# (the first argument, build/ by default; CI passes the folder scripts/build.sh made, so
# only the icons and the package itself are new work). Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/install-deps.sh
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The programs, the files beside them and the icons; the tests are not needed.
cmake --build "$dir" --target package_files
rm -f "$dir"/qmhrm_*.deb
if ! (cd "$dir" && cpack -G DEB >cpack.log 2>&1); then
    cat "$dir/cpack.log" >&2
    exit 1
fi
ls "$dir"/qmhrm_*_amd64.deb

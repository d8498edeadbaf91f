#!/usr/bin/env bash
# Regenerates src/calendar/LunarTables.cpp from ICU's Chinese calendar and the computed solar terms.
# Needs g++ and ICU's development files (libicu-dev). Extra arguments go to the generator (--dump).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/gen_lunar_tables" "$here/gen_lunar_tables.cpp" \
    $(pkg-config --cflags --libs icu-i18n icu-uc)
"$work/gen_lunar_tables" "$work/LunarTables.cpp" "$@"
mv "$work/LunarTables.cpp" "$root/src/calendar/LunarTables.cpp"
echo "updated src/calendar/LunarTables.cpp" >&2

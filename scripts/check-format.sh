#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it (.clang-format).
# "cmake --build build --target format" rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench scripts -name '*.cpp' -o -name '*.h' | sort)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
    grep -o '^[^:]*\.\(cpp\|h\)' "$log" | sort -u | sed 's/^/unformatted: /' >&2
    echo "run: cmake --build build --target format" >&2
    exit 1
fi

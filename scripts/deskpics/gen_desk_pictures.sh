#!/usr/bin/env bash
# Redraws the pictures of the home desk into resources/a (JPEG, quality 85).
# Needs g++ and Qt's development files; the Chinese captions use the Noto Sans CJK SC font.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -Wall -Wextra -fPIC -o "$work/gen_desk_pictures" "$here/gen_desk_pictures.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
"$work/gen_desk_pictures" "$root/resources/a"
echo "updated resources/a" >&2

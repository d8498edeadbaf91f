#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh, in the build folder given, build/ by default)
# and checks it: its control fields and file list, the desktop entry, then a copy unpacked
# with dpkg -x: --version and --help without a display, a wrong option, and a start-up check
# offscreen on a new user folder, which must create the database there and nothing beside the
# program. Last, dpkg installs and removes it in a scratch root: the user's database stays.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
deb=$(bash scripts/package.sh "$dir" | tail -n 1)
work=$(mktemp -d /tmp/qmhrm-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 700 "$work/run"
    export XDG_RUNTIME_DIR="$work/run"
fi

version=$(dpkg-deb --field "$deb" Version)
[ "$(basename "$deb")" = "qmhrm_${version}_amd64.deb" ] || fail "package file name $(basename "$deb")"
dpkg-deb --info "$deb" >"$work/info"
grep -q '^ Package: qmhrm$' "$work/info" || fail "no Package: qmhrm"
grep -q '^ Depends:.*libqt6widgets6' "$work/info" || fail "the dependencies do not come from the libraries"
grep -q '^ Depends:.*libqt6sql6-sqlite' "$work/info" || fail "no dependency on the SQLite driver"
# No maintainer scripts: removing the package touches nothing of the users'.
if grep -Eq '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(pre|post)(inst|rm)' "$work/info"; then
    fail "the package has maintainer scripts"
fi
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for f in usr/bin/qmhrm usr/lib/qmhrm/qmhrm usr/lib/qmhrm/qmhrm-sample usr/lib/qmhrm/qmhrm-xlsread \
    usr/lib/qmhrm/cfg.ini usr/lib/qmhrm/installed-package usr/lib/qmhrm/splash.jpg usr/lib/qmhrm/help/index.htm \
    usr/share/applications/qmhrm.desktop usr/share/doc/qmhrm/copyright \
    usr/share/icons/hicolor/16x16/apps/qmhrm.png usr/share/icons/hicolor/32x32/apps/qmhrm.png \
    usr/share/icons/hicolor/48x48/apps/qmhrm.png usr/share/icons/hicolor/256x256/apps/qmhrm.png; do
    grep -qx "./$f" "$work/contents" || fail "the package lacks /$f"
done

root="$work/root"
dpkg -x "$deb" "$root"
# The help pages are installed whole: the shared head and the link back to the contents.
page="$root/usr/lib/qmhrm/help/gzDesk.htm"
head -n 1 "$page" | grep -qx '<!DOCTYPE html>' || fail "the help page lacks its head"
grep -q '<p><a href="index.htm">帮助目录</a></p>' "$page" || fail "the help page lacks the link to the contents"
desktop-file-validate "$root/usr/share/applications/qmhrm.desktop"
# Without a display: the command line answers before any window is needed.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${nodisplay[@]}" timeout 20 "$root/usr/bin/qmhrm" --version)
[ "$out" = "澄川人力资源管理系统 单机版 $version" ] || fail "--version printed: $out"
"${nodisplay[@]}" timeout 20 "$root/usr/bin/qmhrm" --help | grep -q -- '--database <文件>' || fail "--help"
"${nodisplay[@]}" timeout 20 "$root/usr/lib/qmhrm/qmhrm-sample" --help | grep -q -- '--employees <N>' ||
    fail "qmhrm-sample --help"
rc=0
"${nodisplay[@]}" timeout 20 "$root/usr/bin/qmhrm" --no-such-option 2>"$work/err" || rc=$?
[ "$rc" = 2 ] && grep -q '未知的选项: --no-such-option' "$work/err" || fail "an unknown option gave exit code $rc"

# The start-up check on a new user's folder: cfg.ini copied there, the database created.
check_start() { # HOME, then the data folder it must use
    rm -rf "$1"
    mkdir -p "$1"
    env -u XDG_DATA_HOME HOME="$1" QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/bin/qmhrm" --check-start \
        >"$work/out" 2>"$work/err" || { cat "$work/out" "$work/err" >&2; fail "the start-up check failed"; }
    [ -s "$2/cfg.ini" ] || fail "no cfg.ini in $2"
    [ "$(head -c 15 "$2/qmhrm.db")" = "SQLite format 3" ] || fail "no database in $2"
    grep -q "$2/qmhrm.db" "$work/out" || fail "the check names another database: $(cat "$work/out")"
}
check_start "$work/home" "$work/home/.local/share/qmhrm"
# Started again, it opens the database it made.
env -u XDG_DATA_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/bin/qmhrm" --check-start \
    >/dev/null 2>"$work/err" || { cat "$work/err" >&2; fail "the second start-up check failed"; }
[ -z "$(find "$root/usr/lib/qmhrm" -newer "$deb" -name 'qmhrm*.db*' -o -newer "$deb" -name cfg.ini)" ] ||
    fail "the program wrote beside itself"

# dpkg installs and removes it in a scratch root; the user's data outside the package stay.
admin="$work/dpkg"
mkdir -p "$admin/updates" "$admin/info" "$work/inst"
touch "$admin/status"
# (the libraries are this machine's, not the scratch root's: their dependencies are not checked)
dpkg=(dpkg --force-not-root --force-depends --force-script-chrootless --log=/dev/null --admindir="$admin"
    --instdir="$work/inst")
"${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[ -x "$work/inst/usr/lib/qmhrm/qmhrm" ] || fail "dpkg did not install the program"
"${dpkg[@]}" -r qmhrm >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
[ ! -e "$work/inst/usr/lib/qmhrm/qmhrm" ] || fail "dpkg did not remove the program"
[ -s "$work/home/.local/share/qmhrm/qmhrm.db" ] || fail "the user's database went with the package"
echo "check-package: $(basename "$deb") ok"

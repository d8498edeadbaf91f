#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

packages=(
    # build
    cmake ninja-build ccache g++ pkg-config clang-format
    # links the test programs several times faster than the default linker
    mold
    libsqlite3-dev
    # the Chinese calendar of ICU, used by the generator of the lunar tables
    libicu-dev
    # Qt 6 Widgets, Gui, PrintSupport, Network, Sql and its drivers
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
    # SQL Server through ODBC
    tdsodbc unixodbc-dev
    # the shared database server used by the tests; libpq to tell a lost server session
    postgresql libpq-dev
    # pg_dump and pg_restore of the backup on a PostgreSQL server
    postgresql-client
    # charts, GBK text, xlsx writing, xls/xlsx reading, password hashing
    qt6-charts-dev libqt6opengl6-dev
    qt6-5compat-dev
    libxlsxwriter-dev
    libfreexl-dev
    libzip-dev
    libsodium-dev
    # Chinese fonts and Qt's own Chinese strings
    fonts-noto-cjk qt6-translations-l10n
    # headless window tests and screenshots
    xvfb xauth
    # tests: reading back exported PDF (pdftotext, pdffonts, pdfinfo) and .xlsx files
    poppler-utils unzip python3
    # tests: workbooks made by an independent tool for the import's reader
    python3-openpyxl
    python3-xlwt
    # benchmarks: the sqlite3 shell, the measure of reading the register
    sqlite3
    # the Debian package: CPack's dependencies from the shared libraries (dpkg-shlibdeps,
    # which needs file) and the check of its desktop entry
    dpkg-dev file desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/bin/sh
# /usr/bin/qmhrm: starts 澄川人力资源管理系统 from its folder, ../lib/qmhrm beside this script
# (/usr/lib/qmhrm in the package), with every argument as given.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/qmhrm/qmhrm" "$@"

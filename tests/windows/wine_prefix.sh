#!/bin/sh
# One Wine prefix for a whole test run: "start" makes it anew (the first start of a prefix is the
# slow part, so the Windows tests share it) and keeps its wineserver running until "stop", so each
# test program starts in a fraction of a second.
# Usage: wine_prefix.sh start|stop <prefix> <wine>
set -eu
action=$1
prefix=$2
wine=$3
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver=wineserver

case "$action" in
start)
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # The persistent server first: wineboot and every test then use it.
    "$wineserver" -p >/dev/null 2>&1 </dev/null
    "$wine" wineboot -i >/dev/null 2>&1
    # The prefix answers: a Windows program runs and the user's local application-data folder is
    # known (the Windows programs keep their files there).
    "$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r' | grep -q 'AppData\\Local'
    echo "Wine prefix ready: $prefix"
    ;;
stop)
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$prefix"
    ;;
*)
    echo "usage: $0 start|stop <prefix> <wine>" >&2
    exit 2
    ;;
esac

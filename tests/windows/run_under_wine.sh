#!/bin/sh
# Runs one Windows test program under Wine and passes on its exit code. A program that a source
# set did not build (an area with no test left for Windows) is reported as skipped.
# Usage: run_under_wine.sh <wine> <program.exe> [arguments...]
set -eu
wine=$1
program=$2
shift 2
if [ ! -f "$program" ]; then
    echo "not built for Windows: $program"
    exit 77
fi
exec "$wine" "$program" --gtest_brief=1 "$@"

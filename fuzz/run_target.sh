#!/bin/sh
# Runs one fuzz target for a bounded time:
#   run_target.sh <executable> <seconds> <corpus dir> <seed dir> <dictionary> <findings dir>
# New inputs go to the corpus folder; an input that breaks the code is written to the findings
# folder and the run fails. The last lines of libFuzzer's report say how far it went.
set -eu
executable=$1 seconds=$2 corpus=$3 seeds=$4 dictionary=$5 findings=$6
name=$(basename "$executable")
mkdir -p "$corpus" "$findings"
exec "$executable" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -dict="$dictionary" -artifact_prefix="$findings/$name-" \
    "$corpus" "$seeds"

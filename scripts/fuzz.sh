#!/bin/sh
# Runs every fuzz target in FOLDER for SECONDS each, side by side, on its seed corpus.
# Any crash, leak, hang or sanitizer report fails the run.
set -eu
[ -d "$1" ] || { echo "No fuzz targets built in $1" >&2; exit 1; }
# Absolute, as the targets run from the runs folder.
folder=$(cd "$1" && pwd)
seconds=$2
top=$(cd "$(dirname "$0")/.." && pwd)
work="$folder/runs"
rm -rf "$work"
mkdir -p "$work"
pids=""
names=""
for target in "$folder"/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$work/$name-corpus"
    mkdir -p "$corpus"
    seeds="$top/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds/." "$corpus/"
    # Seeds made by the project's own writers.
    if [ -x "$folder/make_fuzz_seeds" ]; then "$folder/make_fuzz_seeds" "${name#fuzz_}" "$corpus"; fi
    (cd "$work" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 "$corpus" >"$work/$name.log" 2>&1) &
    pids="$pids $!"
    names="$names $name"
done
[ -n "$names" ] || { echo "No fuzz targets found in $folder" >&2; exit 1; }
failed=0
set -- $names
for pid in $pids; do
    name=$1
    shift
    if wait "$pid"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz $name: $runs runs in ${seconds}s, no finding"
    else
        echo "fuzz $name FAILED; its log follows:" >&2
        tail -n 60 "$work/$name.log" >&2
        failed=1
    fi
done
exit $failed

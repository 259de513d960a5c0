#!/bin/sh
# Runs the oracle programs: each tools/oracle/NAME.pas, compiled with Free Pascal (fpc),
# writes the table tests/data/NAME.tsv. The tests read the tables; neither the build nor
# the tests need fpc.
#
#   tools/oracle/make-tables.sh [NAME...]
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/frprint-oracle-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ $# -eq 0 ]; then
    set --
    for source in "$top"/tools/oracle/*.pas; do
        name=$(basename "$source" .pas)
        # Units are shared by the programs, not run.
        grep -qi '^unit ' "$source" || set -- "$@" "$name"
    done
fi
for name in "$@"; do
    fpc -v0 -O1 -Fu"$top/tools/oracle" -FU"$work" -o"$work/$name" "$top/tools/oracle/$name.pas" >/dev/null
    # A fixed clock for the tables that depend on today's date is not possible in Free
    # Pascal; those rows are written relative to the current year.
    "$work/$name" >"$top/tests/data/$name.tsv"
    echo "tests/data/$name.tsv: $(grep -vc '^#' "$top/tests/data/$name.tsv") rows"
done

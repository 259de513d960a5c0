#!/bin/sh
# Runs the oracle programs written on the OracleTable unit: each such tools/oracle/NAME.pas,
# compiled with Free Pascal (fpc), writes the table tests/data/NAME.tsv. The tests read the
# tables; neither the build nor the tests need fpc.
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
        # The unit itself is no program; programs of other forms say how they are run.
        grep -qi '^unit ' "$source" && continue
        grep -qi 'OracleTable' "$source" && set -- "$@" "$name"
    done
fi
for name in "$@"; do
    fpc -v0 -O1 -Fu"$top/tools/oracle" -FU"$work" -o"$work/$name" "$top/tools/oracle/$name.pas" >/dev/null
    "$work/$name" >"$top/tests/data/$name.tsv"
    echo "tests/data/$name.tsv: $(grep -vc '^#' "$top/tests/data/$name.tsv") rows"
done

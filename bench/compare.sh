#!/bin/sh
# Measures the client side by side in one run: builds the benchmarks (release, -O2, no
# sanitizers), starts the private test printers, runs every measurement and prints one
# table: each figure, its goal, whether it meets it, and the command that produced it.
# Exits non-zero when a goal is missed or a figure is missing.
#
#   bench/compare.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/deps.sh"
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES $RUN_PACKAGES $BENCH_PACKAGES

build="$top/build/bench-release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRPRINT_TESTS=OFF \
    -DFRPRINT_BENCH=ON -DFRPRINT_SANITIZE=OFF -DFRPRINT_FUZZ=OFF >/dev/null
cmake --build "$build"

results=$(mktemp -d "${TMPDIR:-/tmp}/frprint-compare-XXXXXX")
. "$top/scripts/test-printers.sh"
cleanup() {
    stop_test_printers
    rm -rf "$results"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_test_printers
# The benchmarks' own files go with the results.
TMPDIR=$results
export TMPDIR

# --- Running ------------------------------------------------------------------------------

cd "$build/bench"
count=0
# run NAME COMMAND: runs the benchmark command (a line of shell words) with its results in
# NAME.json, and numbers it for the table.
run() {
    count=$((count + 1))
    echo "$1 $count" >>"$results/numbers"
    printf '[%s] %s\n' "$count" "$2" >>"$results/commands"
    echo
    echo "== [$count] $2"
    eval "$2 --benchmark_out='$results/$1.json' --benchmark_out_format=json"
}

run open "./bench_prepared_file --benchmark_filter='^(PlainReadAndCopy|ReadPreparedFile/queue:[01]/mixed:0)\$' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run ours "./bench_preview_drawing --benchmark_filter=OurDrawing --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run peers "./bench_preview_drawing --benchmark_filter='Poppler|Mupdf'"
run small "./bench_preview_scrolling --benchmark_filter=ScrollThroughFile/pages:10000/"
run large "./bench_preview_scrolling --benchmark_filter=ScrollThroughFile/pages:100000/"
run format "./bench_format_float --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run print "./bench_print_job"
run expressions "./bench_expressions --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run data "./bench_data_set --benchmark_repetitions=3 --benchmark_report_aggregates_only=true"
run build "./bench_report_build --benchmark_filter='^(EngineBuild|Floor|EngineBuildAndSave|ReportLabList)/' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
run buildmemory "./bench_report_build --benchmark_filter=BuildMemory/records:100000/"
run buildmemorysmall "./bench_report_build --benchmark_filter=BuildMemory/records:10000/"

# --- Reading the results ------------------------------------------------------------------

# by NAME...: the numbers of the named runs, as the table refers to their commands.
by() {
    for name in "$@"; do
        awk -v name="$name" '$1 == name { printf "[%s]", $2 }' "$results/numbers"
    done
}

# value FILE NAME KEY: KEY of the result NAME in a benchmark's JSON; empty when that run is
# missing or failed.
value() {
    awk -v name="\"name\": \"$2\"," -v key="\"$3\": " '
        index($0, name) { inside = 1; next }
        inside && /"error_occurred": true/ { exit }
        inside && index($0, key) { sub(/^[^:]*: */, ""); sub(/,$/, ""); gsub(/"/, ""); print; exit }
        inside && /^ *}/ { exit }' "$results/$1.json"
}

# ms FILE NAME: the result's real time in milliseconds.
ms() {
    awk -v t="$(value "$1" "$2" real_time)" -v unit="$(value "$1" "$2" time_unit)" 'BEGIN {
        if (t == "") exit
        f = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
        printf "%.3f", t * f }'
}

# num EXPRESSION A [B]: the expression of a and b with two decimals; ? when a figure is
# missing.
num() {
    awk -v a="$2" -v b="${3-0}" "BEGIN {
        if (a == \"\" || b == \"\") { print \"?\"; exit }
        printf \"%.2f\", $1 }"
}

# holds CONDITION A [B]: yes or no; no when a figure is missing.
holds() {
    awk -v a="$2" -v b="${3-0}" "BEGIN {
        if (a == \"\" || b == \"\") { print \"no\"; exit }
        print (($1) ? \"yes\" : \"no\") }"
}

rows="$results/rows"
: >"$rows"
# row FIGURE VALUE GOAL MET COMMAND
row() {
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" >>"$rows"
}

# Open: reading the file of 100,000 pages against a plain read and copy of its bytes.
plain=$(ms open PlainReadAndCopy_median)
for queue in 0 1; do
    read=$(ms open "ReadPreparedFile/queue:$queue/mixed:0_median")
    printer=$([ $queue = 0 ] && echo "virtual printer" || echo "test queue")
    row "open 100,000 pages ($printer): read / plain read and copy" \
        "$(num 'a / b' "$read" "$plain") ($(num a "$read") / $(num a "$plain") ms)" "<= 1.50" \
        "$(holds 'a / b <= 1.5' "$read" "$plain")" "$(by open)"
done

# Draw: ours from the page stream into an image, against the page drawn by poppler and by
# MuPDF from the PDF Qt's writer makes of it (embedded TrueType text), the goal on the faster
# of the two; then poppler on the queue's PDF (Type 3 text) and its whole command.
for page in 0 1; do
    name=$([ $page = 0 ] && echo "text page" || echo "photo page")
    for ppi in 96 192; do
        args="page:$page/ppi:$ppi"
        ours=$(ms ours "OurDrawing/$args/real_time_median")
        qtPoppler=$(ms peers "PopplerQtPdf/$args/iterations:3/manual_time")
        qtMupdf=$(ms peers "MupdfQtPdf/$args/iterations:3/manual_time")
        faster=$(awk -v a="$qtPoppler" -v b="$qtMupdf" 'BEGIN {
            if (a == "" || b == "") exit
            print (a < b ? a : b) }')
        row "draw $name at $ppi ppi: ours / the faster on Qt's PDF" \
            "$(num 'a / b' "$ours" "$faster") ($(num a "$ours") / poppler $(num a "$qtPoppler"), MuPDF $(num a "$qtMupdf") ms)" \
            "<= 1.00" "$(holds 'a <= b' "$ours" "$faster")" "$(by ours peers)"
        theirs=$(ms peers "PopplerDrawing/$args/iterations:3/manual_time")
        whole=$(ms peers "PopplerCommand/$args/iterations:3/manual_time")
        row "draw $name at $ppi ppi: ours / poppler on the queue's PDF" \
            "$(num 'a / b' "$ours" "$theirs") ($(num a "$ours") / $(num a "$theirs") ms)" "-" "-" \
            "$(by ours peers)"
        row "draw $name at $ppi ppi: ours / whole pdftoppm command" \
            "$(num 'a / b' "$ours" "$whole") ($(num a "$ours") / $(num a "$whole") ms)" "-" "-" \
            "$(by ours peers)"
    done
done

# Print: 1,000 pages on the test queue, per page.
for job in "PrintJob/untilPdf:0/iterations:3/real_time|until handed over" \
    "PrintJob/untilPdf:1/iterations:1/real_time|until the queue's PDF" \
    "PlainQtPdf/iterations:3/real_time|Qt's PDF printer alone, same text"; do
    row "print 1,000 pages, per page: ${job#*|}" \
        "$(num 'a * 1000' "$(value print "${job%%|*}" per_page)") ms" "-" "-" "$(by print)"
done
handed=$(value print "PrintJob/untilPdf:0/iterations:3/real_time" per_page)
bare=$(value print "PlainQtPdf/iterations:3/real_time" per_page)
row "print 1,000 pages: handed over / Qt's PDF printer alone" \
    "$(num 'a / b' "$handed" "$bare")" "<= 1.20" "$(holds 'a <= 1.2 * b' "$handed" "$bare")" \
    "$(by print)"

# Expressions: a footer's prepared expression against its arithmetic compiled on variants
# (1,000,000 evaluations in ms is one evaluation in ns).
parsed=$(ms expressions BM_PreparedFooterExpression_median)
compiled=$(ms expressions BM_CompiledFooterArithmetic_median)
row "evaluate [SUM([Price]*[Qty])] * 1.2 + 5: prepared / compiled on variants" \
    "$(num 'a / b' "$parsed" "$compiled") ($(num a "$parsed") / $(num a "$compiled") ns)" "<= 20.00" \
    "$(holds 'a / b <= 20' "$parsed" "$compiled")" "$(by expressions)"

# Data: 1,000,000 records of five columns from SQLite through a report data set and
# FieldValue, against the same scrollable query read with QSqlQuery alone.
alone=$(ms data "QSqlQueryAlone/forwardOnly:0/iterations:3_median")
ours=$(ms data "ReportDataSet/iterations:3_median")
row "read 1,000,000 records of 5 columns: data set and FieldValue / QSqlQuery" \
    "$(num 'a / b' "$ours" "$alone") ($(num a "$ours") / $(num a "$alone") ms)" "<= 1.50" \
    "$(holds 'a / b <= 1.5' "$ours" "$alone")" "$(by data)"
row "read 1,000,000 records of 5 columns: QSqlQuery forward only" \
    "$(num a "$(ms data "QSqlQueryAlone/forwardOnly:1/iterations:3_median")") ms" "-" "-" "$(by data)"

# Building the grouped list from SQLite: against the floor of the same work without the
# engine, build and save against ReportLab's PDF of the same list, the cost per record at
# 10,000 and 100,000 records, and the heap while building beside the pages' bytes.
# built NAME: the median time of the named build; 10,000 records run ten times a figure.
built() {
    case "$1" in
        *records:10000/*) ms build "$1/iterations:10_median" ;;
        *) ms build "$1/iterations:1_median" ;;
    esac
}
engine2=$(built EngineBuild/records:100000/passes:2)
row "build 100,000 records, two passes: records per second" \
    "$(num a "$(value build EngineBuild/records:100000/passes:2/iterations:1_median items_per_second)")" \
    "-" "-" "$(by build)"
for passes in 2 1; do
    engine=$(built "EngineBuild/records:100000/passes:$passes")
    floor=$(built "Floor/records:100000/passes:$passes")
    goal=$([ $passes = 2 ] && echo "<= 2.00" || echo "-")
    met=$([ $passes = 2 ] && holds 'a <= 2 * b' "$engine" "$floor" || echo "-")
    row "build 100,000 records, $passes pass(es): engine / floor without the engine" \
        "$(num 'a / b' "$engine" "$floor") ($(num a "$engine") / $(num a "$floor") ms)" "$goal" \
        "$met" "$(by build)"
done
saved=$(built EngineBuildAndSave/records:100000)
reportlab=$(ms build ReportLabList/records:100000/iterations:1/manual_time_median)
row "build and save 100,000 records / ReportLab's canvas to PDF, whole process" \
    "$(num 'a / b' "$saved" "$reportlab") ($(num a "$saved") / $(num a "$reportlab") ms)" \
    "<= 0.50" "$(holds 'a <= 0.5 * b' "$saved" "$reportlab")" "$(by build)"
work=$(value build ReportLabList/records:100000/iterations:1/manual_time_median work_ms)
row "build and save 100,000 records / ReportLab after its imports" \
    "$(num 'a / b' "$saved" "$work") ($(num a "$saved") / $(num a "$work") ms)" "-" "-" \
    "$(by build)"
small=$(built EngineBuild/records:10000/passes:2)
row "build two passes: time per record, 100,000 / 10,000 records" \
    "$(num 'a / 10 / b' "$engine2" "$small") ($(num 'a / 100' "$engine2") / $(num 'a / 10' "$small") us)" \
    "0.90 - 1.10" "$(holds 'a / 10 / b >= 0.9 && a / 10 / b <= 1.1' "$engine2" "$small")" \
    "$(by build)"
memory() { value "$1" "BuildMemory/records:$2/iterations:1" "$3"; }
for size in buildmemorysmall buildmemory; do
    records=$([ $size = buildmemory ] && echo 100000 || echo 10000)
    figure() { num a "$(memory $size $records "$1")"; }
    row "build $records records: heap peak added = pages + rest" \
        "$(figure heap_peak_added_MB) = $(figure page_MB) + $(figure beyond_pages_MB) MB" \
        "-" "-" "$(by $size)"
    row "build $records records: VmHWM added" "$(figure hwm_added_MB) MB" "-" "-" "$(by $size)"
done
rest_small=$(memory buildmemorysmall 10000 beyond_pages_MB)
rest_large=$(memory buildmemory 100000 beyond_pages_MB)
row "build 100,000 records: heap beyond the pages" \
    "$(num 'a * 1000' "$rest_large") kB" "<= 10,000's + 1000 kB" \
    "$(holds 'a <= b + 1' "$rest_large" "$rest_small")" "$(by buildmemory buildmemorysmall)"

# Memory: reading, and scrolling from the first page to the last.
for size in small large; do
    pages=$([ $size = small ] && echo 10000 || echo 100000)
    name="ScrollThroughFile/pages:$pages/iterations:1"
    figure() { num a "$(value "$size" "$name" "$1")"; }
    row "read $pages pages: heap per page beyond the file's bytes" \
        "$(figure read_per_page_beyond_file_B) B" "-" "-" "$(by $size)"
    row "read $pages pages: heap before, after reading, scroll peak" \
        "$(figure heap_before_MB), $(figure heap_read_MB), $(figure heap_scroll_peak_MB) MB (file $(figure file_MB) MB)" \
        "-" "-" "$(by $size)"
    row "read $pages pages: VmHWM before, after reading, after scroll" \
        "$(figure hwm_before_MB), $(figure hwm_read_MB), $(figure hwm_scroll_MB) MB" "-" "-" "$(by $size)"
done
added() { value "$1" "ScrollThroughFile/pages:$2/iterations:1" "scroll_added_$3_kB"; }
heap_small=$(added small 10000 heap)
heap_large=$(added large 100000 heap)
hwm_small=$(added small 10000 hwm)
hwm_large=$(added large 100000 hwm)
goal="<= 10000's + 1000 kB"
row "scroll 10000 pages: heap peak added" "$(num a "$heap_small") kB" "-" "-" "$(by small)"
row "scroll 100000 pages: heap peak added" "$(num a "$heap_large") kB" "$goal" \
    "$(holds 'a <= b + 1000' "$heap_large" "$heap_small")" "$(by large)"
row "scroll 10000 pages: VmHWM added" "$(num a "$hwm_small") kB" "-" "-" "$(by small)"
row "scroll 100000 pages: VmHWM added" "$(num a "$hwm_large") kB" "$goal" \
    "$(holds 'a <= b + 1000' "$hwm_large" "$hwm_small")" "$(by large)"

# Formatting amounts by pattern against std::to_chars with the same places and grouping.
ours=$(ms format BM_FormatFloat_median)
floor=$(ms format BM_ToCharsGrouped_median)
row "FormatFloat('#,##0.00') on 1,000,000 values: ours / to_chars with grouping" \
    "$(num 'a / b' "$ours" "$floor") ($(num a "$ours") / $(num a "$floor") ms)" "<= 3.00" \
    "$(holds 'a <= 3 * b' "$ours" "$floor")" "$(by format)"

# --- The table ------------------------------------------------------------------------------

echo
echo "frprint side by side ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(uname -r))"
awk -F '\t' '
    { for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END {
        split("figure\tvalue\tgoal\tmet\tcommand", head, "\t")
        for (i = 1; i <= 5; ++i) if (length(head[i]) > width[i]) width[i] = length(head[i])
        for (r = 0; r <= NR; ++r)
            for (i = 1; i <= 5; ++i) {
                text = r == 0 ? head[i] : cell[r, i]
                printf(i < 5 ? "%-" width[i] "s  " : "%s\n", text)
            }
    }' "$rows"
echo
echo "Commands, run in $build/bench with the test printers' CUPS_SERVER, FRPRINT_TEST_QUEUE and FRPRINT_TEST_PDF_DIR:"
cat "$results/commands"
# A goal missed, or a figure missing.
! awk -F '\t' '$4 == "no" || $2 ~ /\?/ { found = 1 } END { exit !found }' "$rows"

#!/bin/bash
# Opens the real client on every input of the readers' fuzz corpora, each made a report file,
# under Xvfb: the seeds make_fuzz_seeds writes (well-formed files and damaged variants) and
# the inputs kept under fuzz/corpus/<reader>/. For each file the client must show an error
# box or its pages, stay open after it settles and after moving to the last page, and end
# with exit code 0 and no sanitizer report when closed through its menu.
#
# usage: scripts/client-corpus.sh BUILD
# BUILD: a sanitizer build with the fuzz tools (build/test). FRPRINT_CLIENT_JOBS: clients
# run at once, each on a display of its own, as keys go to the focus of a display (default:
# two to a core, at most 16).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
# A client waits for its display most of the time: two of them to a core, 16 at most.
jobs=${FRPRINT_CLIENT_JOBS:-$(($(nproc) * 2))}
[ "$jobs" -gt 16 ] && [ -z "${FRPRINT_CLIENT_JOBS:-}" ] && jobs=16
readers="prepared_file page_stream object_records text_objects bitmap jpeg icon metafile"
client="$build/src/client/frprint"
main_title="报表打印客户端"
file_limit=90       # seconds one file may take, from start to exit
settle_limit=20     # seconds a client may stay busy before it counts as settled anyway
. "$top/scripts/sanitizers.sh"

for tool in Xvfb xauth xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "client-corpus: $tool is missing" >&2; exit 1; }
done

work="$build/client-corpus"
rm -rf "$work"
mkdir -p "$work/inputs" "$work/reports" "$work/results"
chmod 700 "$work"
for reader in $readers; do
    inputs="$work/inputs/$reader"
    mkdir -p "$inputs"
    if [ -d "$top/fuzz/corpus/$reader" ]; then cp -r "$top/fuzz/corpus/$reader/." "$inputs/"; fi
    QT_QPA_PLATFORM=offscreen "$build/fuzz/make_fuzz_seeds" "$reader" "$inputs"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
        "$build/fuzz/make_corpus_reports" "$reader" "$inputs" "$work/reports"
done

xvfb_pids=()
worker_pids=()
cleanup() {
    local pid file
    for pid in "${worker_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for file in "$work"/worker-*.client; do
        [ -f "$file" ] && kill -9 "$(cat "$file")" 2>/dev/null || true
    done
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts Xvfb on the first free display from 90 on, with a cookie of its own; sets display.
start_display() {
    local auth=$1 n pid cookie tries
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    for n in $(seq 90 400); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        : >"$auth"
        xauth -q -f "$auth" add ":$n" . "$cookie"
        Xvfb ":$n" -nolisten tcp -auth "$auth" -screen 0 1280x1024x24 >"$auth.log" 2>&1 &
        pid=$!
        for tries in $(seq 1 100); do
            if ! kill -0 "$pid" 2>/dev/null; then break; fi  # taken meanwhile: the next one
            if DISPLAY=":$n" XAUTHORITY="$auth" timeout 5 xdotool getdisplaygeometry \
                >/dev/null 2>&1; then
                xvfb_pids+=("$pid")
                display=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
    done
    echo "client-corpus: no display could be started" >&2
    return 1
}

# CPU time the process has used, in clock ticks (its name holds no blank).
cpu_time() {
    local fields
    if read -r -a fields 2>/dev/null <"/proc/$1/stat"; then
        echo $((fields[13] + fields[14]))
    else
        echo gone
    fi
}

# Waits until the process has used no CPU for a fifth of a second (its event loop waits), or
# has ended, for settle_limit seconds at most.
settle() {
    local pid=$1 last now still=0 end=$((SECONDS + settle_limit))
    last=$(cpu_time "$pid")
    while [ "$still" -lt 4 ] && [ "$SECONDS" -lt "$end" ] && [ "$last" != gone ]; do
        sleep 0.05
        now=$(cpu_time "$pid")
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last=$now
    done
}

x() { timeout 5 xdotool "$@" 2>/dev/null; }

# The client's mapped windows, one a line: id, then main, box (an error message box) or other.
client_windows() {
    local id properties
    for id in $(x search --onlyvisible --pid "$1" || true); do
        properties=$(LC_ALL=C.UTF-8 timeout 5 xprop -id "$id" _NET_WM_WINDOW_TYPE _NET_WM_NAME \
            2>/dev/null || true)
        case "$properties" in
            *_NET_WM_WINDOW_TYPE_DIALOG*) echo "$id box" ;;
            *_NET_WM_WINDOW_TYPE_NORMAL*"\"$main_title\""*) echo "$id main" ;;
            *) echo "$id other" ;;
        esac
    done
}

# Runs the client on one report file; writes its result (pages, error or FAILED: why) and
# the milliseconds it took.
run_file() {
    local report=$1 home=$2 result=$3 log=$4 pid phase=open boxes=0 closed_at=0 status
    local end=$((SECONDS + file_limit)) id kind main windows outcome
    local started=${EPOCHREALTIME/./}
    rm -rf "$home"
    mkdir -p "$home/config" "$home/data" "$home/runtime"
    chmod 700 "$home/runtime"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb "$client" "$report" >"$log" 2>&1 &
    pid=$!
    echo "$pid" >"$home.client"
    while :; do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            if [ "$phase" != closing ]; then
                outcome="FAILED: ended by itself (exit code $status) while ${phase/open/opening}"
            elif [ "$status" -ne 0 ]; then
                outcome="FAILED: exit code $status after closing"
            elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$log"; then
                outcome="FAILED: a sanitizer report"
            elif [ "$boxes" -gt 0 ]; then
                outcome=error
            else
                outcome=pages
            fi
            break
        fi
        if [ "$SECONDS" -ge "$end" ]; then
            kill -9 "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            outcome="FAILED: still running after ${file_limit}s (while $phase)"
            break
        fi
        settle "$pid"
        windows=$(client_windows "$pid")
        main=""
        while read -r id kind; do
            case "$kind" in
                box)
                    boxes=$((boxes + 1))
                    x windowfocus --sync "$id" key Return || true ;;
                other) x windowfocus --sync "$id" key Escape || true ;;
                main) main=$id ;;
            esac
        done <<<"$windows"
        # A box or menu just dismissed: look again before going on.
        if grep -qE ' (box|other)$' <<<"$windows" || [ -z "$main" ]; then
            sleep 0.05
            continue
        fi
        case "$phase" in
            open)
                x windowfocus --sync "$main" key --delay 100 alt+y w || true
                phase="moving to the last page" ;;
            "moving to the last page")
                x windowfocus --sync "$main" key --delay 100 alt+z w || true
                phase=closing
                closed_at=$SECONDS ;;
            closing)
                # Settled with the window still there: the close did not get through.
                if [ $((SECONDS - closed_at)) -ge 3 ]; then
                    x windowfocus --sync "$main" key --delay 100 alt+z w || true
                    closed_at=$SECONDS
                fi
                sleep 0.1 ;;
        esac
    done
    rm -f "$home.client"
    echo "$(((${EPOCHREALTIME/./} - started) / 1000)) $outcome" >"$result"
}

# Runs the clients of one display, on every jobs-th file from index on.
run_worker() {
    local index=$1 i=0 report name
    for report in "$work"/reports/*.frp; do
        if [ $((i % jobs)) -eq "$index" ]; then
            name=$(basename "$report" .frp)
            run_file "$report" "$work/worker-$index" "$work/results/$name" "$work/results/$name.log"
        fi
        i=$((i + 1))
    done
}

started=$SECONDS
for index in $(seq 0 $((jobs - 1))); do
    start_display "$work/display-$index.auth"
    DISPLAY=$display XAUTHORITY="$work/display-$index.auth" run_worker "$index" &
    worker_pids+=("$!")
done
for pid in "${worker_pids[@]}"; do wait "$pid" || true; done
worker_pids=()

opened=0 errors=0 pages=0 failed=0 slowest=0 slowest_name=""
for report in "$work"/reports/*.frp; do
    name=$(basename "$report" .frp)
    opened=$((opened + 1))
    took=0 result="FAILED: no result"
    if [ -f "$work/results/$name" ]; then read -r took result <"$work/results/$name"; fi
    if [ "$took" -gt "$slowest" ]; then slowest=$took slowest_name=$name; fi
    case "$result" in
        error) errors=$((errors + 1)) ;;
        pages) pages=$((pages + 1)) ;;
        *)
            failed=$((failed + 1))
            echo "client-corpus: $name: $result; the client's output follows:" >&2
            tail -n 60 "$work/results/$name.log" >&2 2>/dev/null || true ;;
    esac
done
echo "client corpus: $opened files opened, $errors showed an error, $pages showed pages" \
    "without error, $failed failed ($((SECONDS - started))s, $jobs at once; slowest" \
    "$slowest_name, $((slowest / 1000)).$((slowest % 1000 / 100))s)"
[ "$failed" -eq 0 ]

# A private CUPS scheduler with PDF queues for the printing tests. Sourced by test.sh.
# It never touches the machine's own scheduler, queues or default printer.
#
#   start_test_printers       starts the scheduler in a fresh folder under the system's
#                             temporary folder and exports for the tests:
#       CUPS_SERVER                 the scheduler's socket (libcups, lp and Qt all follow it)
#       FRPRINT_TEST_QUEUE          a cups-pdf queue without margins or trays (the default)
#       FRPRINT_TEST_TRAY_QUEUE     a cups-pdf queue with 0.25 inch margins, four trays and
#                                   the options duplex, colour mode and print quality
#       FRPRINT_TEST_MARGIN_QUEUE   a cups-pdf queue whose margins differ on every side:
#                                   left 0.25, top 1, right 0.75, bottom 0.5 inch
#       FRPRINT_TEST_PDF_DIR        the folder where the queues write one PDF per job
#       FRPRINT_TEST_CUPS_LOG       the scheduler's access log, one line per request
#   stop_test_printers        stops it and removes its folder (safe to call twice, or
#                             without a start).
#
# The scheduler's folder is one its user lp can enter wherever the checkout lies (a home
# folder of mode 0700 included), and short, as its socket's path must be. A folder given
# to start_test_printers, as older callers do, is not used.
#
# cupsd runs its backends as root and cups-pdf reads its settings only from
# /etc/cups/cups-pdf.conf (cups-pdf-NAME.conf for a queue with the URI cups-pdf:/NAME), so
# the scheduler needs root (sudo when not run as root). Its settings come from its folder:
# the scheduler runs in a mount namespace of its own in which the folder's cups-pdf.conf is
# mounted over /etc/cups/cups-pdf.conf. Where no namespace can be made (a container without
# the right), a file of our own, /etc/cups/cups-pdf-frprint-*.conf, is added and removed
# again on stop.

_tp_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

_tp_running() {
    [ -r "/proc/$1/stat" ] && ! grep -q ') Z ' "/proc/$1/stat" 2>/dev/null
}

_tp_fail() {
    echo "test printers: $*" >&2
    stop_test_printers
    return 1
}

# Whether user lp may enter folder $1 (unknown without setpriv: then yes).
_tp_lp_enters() {
    ! command -v setpriv >/dev/null 2>&1 ||
        _tp_as_root setpriv --reuid=lp --regid=lp --clear-groups test -x "$1"
}

# The cups-pdf PPD on stdin with margins of $1 to $4 points (left, top, right, bottom) on
# every paper; with $5 = trays also input slots, duplex, colour mode and print quality.
_tp_derive_ppd() {
    awk -v left="$1" -v top="$2" -v right="$3" -v bottom="$4" -v trays="$5" '
        /^\*ImageableArea [^:]*: "0 0 [0-9.]+ [0-9.]+"/ {
            match($0, /"0 0 [0-9.]+ [0-9.]+"/)
            split(substr($0, RSTART + 1, RLENGTH - 2), v, " ")
            print substr($0, 1, RSTART - 1) "\"" left " " bottom " " v[3] - right " " v[4] - top "\""
            next
        }
        /^\*CloseGroup: General/ && trays == "trays" {
            print "*OpenUI *InputSlot/Media Source: PickOne"
            print "*OrderDependency: 100 AnySetup *InputSlot"
            print "*DefaultInputSlot: Auto"
            print "*InputSlot Auto/Automatic: \"\""
            print "*InputSlot Upper/Upper Tray: \"\""
            print "*InputSlot Lower/Lower Tray: \"\""
            print "*InputSlot Manual/Manual Feed: \"\""
            print "*CloseUI: *InputSlot"
            print "*OpenUI *Duplex/2-Sided Printing: PickOne"
            print "*OrderDependency: 50 AnySetup *Duplex"
            print "*DefaultDuplex: None"
            print "*Duplex None/Off: \"\""
            print "*Duplex DuplexNoTumble/Long Edge: \"\""
            print "*Duplex DuplexTumble/Short Edge: \"\""
            print "*CloseUI: *Duplex"
            print "*OpenUI *ColorModel/Color Mode: PickOne"
            print "*OrderDependency: 10 AnySetup *ColorModel"
            print "*DefaultColorModel: RGB"
            print "*ColorModel Gray/Grayscale: \"\""
            print "*ColorModel RGB/Color: \"\""
            print "*CloseUI: *ColorModel"
            print "*OpenUI *cupsPrintQuality/Print Quality: PickOne"
            print "*OrderDependency: 10 AnySetup *cupsPrintQuality"
            print "*DefaultcupsPrintQuality: Normal"
            print "*cupsPrintQuality Draft/Draft: \"\""
            print "*cupsPrintQuality Normal/Normal: \"\""
            print "*cupsPrintQuality High/High: \"\""
            print "*CloseUI: *cupsPrintQuality"
        }
        { print }'
}

start_test_printers() {
    stop_test_printers
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "test printers: cupsd must run as root for its backends; run as root or install sudo" >&2
        return 1
    fi
    for _tp_tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf; do
        [ -e "$_tp_tool" ] || { echo "test printers: $_tp_tool is missing (cups, printer-driver-cups-pdf)" >&2; return 1; }
    done
    _tp_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -r "$_tp_ppd" ] || { echo "test printers: $_tp_ppd is missing" >&2; return 1; }

    # TMPDIR may be a folder of the user's own that lp cannot enter: then /tmp.
    _tp_dir=
    for _tp_tmp in "${TMPDIR:-/tmp}" /tmp; do
        _tp_dir=$(mktemp -d "$_tp_tmp/frprint-cups.XXXXXX" 2>/dev/null) || continue
        chmod 0755 "$_tp_dir"
        _tp_lp_enters "$_tp_dir" && break
        rmdir "$_tp_dir"
        _tp_dir=
    done
    if [ -z "$_tp_dir" ]; then
        echo "test printers: user lp cannot enter a folder under ${TMPDIR:-/tmp} or /tmp" >&2
        return 1
    fi
    _tp_started_dir=$_tp_dir
    # A Unix socket path holds at most 107 bytes.
    if [ "${#_tp_dir}" -gt 96 ]; then
        _tp_fail "$_tp_dir is too long for the scheduler's socket; set TMPDIR to a shorter folder"
        return 1
    fi

    mkdir -p "$_tp_dir/root" "$_tp_dir/spool" "$_tp_dir/cache" "$_tp_dir/state" \
        "$_tp_dir/log" "$_tp_dir/pdf" "$_tp_dir/tmp"
    # Filters run as lp: they need a temporary folder of their own.
    _tp_as_root chgrp lp "$_tp_dir/tmp" && _tp_as_root chmod 0770 "$_tp_dir/tmp" ||
        { _tp_fail "cannot give $_tp_dir/tmp to group lp"; return 1; }

    cat >"$_tp_dir/cupsd.conf" <<EOF
Listen $_tp_dir/cups.sock
LogLevel warn
AccessLogLevel all
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    cat >"$_tp_dir/cups-files.conf" <<EOF
ServerRoot $_tp_dir/root
RequestRoot $_tp_dir/spool
CacheDir $_tp_dir/cache
StateDir $_tp_dir/state
TempDir $_tp_dir/tmp
AccessLog $_tp_dir/log/access_log
ErrorLog $_tp_dir/log/error_log
PageLog $_tp_dir/log/page_log
User lp
Group lp
EOF
    # Label 2 names each PDF TITLE-job_ID.pdf, so a test finds its job's file by the job id.
    cat >"$_tp_dir/cups-pdf.conf" <<EOF
Out $_tp_dir/pdf
AnonDirName $_tp_dir/pdf
Spool $_tp_dir/pdf-spool
Log $_tp_dir/log
Grp lp
Label 2
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s
EOF
    # The tray queue: the same driver with margins of 18 points, four input slots (the
    # media sources auto, top, bottom and manual) and duplex, colour mode and print quality,
    # which the scheduler offers as sides, print-color-mode and print-quality. The margin
    # queue: margins of 18, 72, 54 and 36 points (left, top, right, bottom).
    _tp_derive_ppd 18 18 18 18 trays <"$_tp_ppd" >"$_tp_dir/trays.ppd" &&
        _tp_derive_ppd 18 72 54 36 "" <"$_tp_ppd" >"$_tp_dir/margins.ppd" ||
        { _tp_fail "cannot write the test queues' PPD files"; return 1; }

    _tp_uri=cups-pdf:/
    if [ -e /etc/cups/cups-pdf.conf ] &&
        _tp_as_root unshare -m sh -c "mount --bind '$_tp_dir/cups-pdf.conf' /etc/cups/cups-pdf.conf" 2>/dev/null; then
        _tp_start="mount --bind '$_tp_dir/cups-pdf.conf' /etc/cups/cups-pdf.conf && exec /usr/sbin/cupsd -f -c '$_tp_dir/cupsd.conf' -s '$_tp_dir/cups-files.conf'"
        _tp_as_root sh -c "echo \$\$ >'$_tp_dir/cupsd.pid'; exec unshare -m sh -c \"$_tp_start\"" \
            >"$_tp_dir/cupsd.out" 2>&1 &
        _tp_job=$!
    else
        _tp_instance="frprint-$(printf '%s' "$_tp_dir" | cksum | cut -d' ' -f1)"
        _tp_conf="/etc/cups/cups-pdf-$_tp_instance.conf"
        [ -e "$_tp_conf" ] && { _tp_fail "$_tp_conf exists already; not ours to replace"; return 1; }
        echo "test printers: no mount namespace here; adding $_tp_conf until stop_test_printers" >&2
        _tp_as_root cp "$_tp_dir/cups-pdf.conf" "$_tp_conf" || { _tp_fail "cannot add $_tp_conf"; return 1; }
        echo "$_tp_conf" >"$_tp_dir/added-conf"
        _tp_uri="cups-pdf:/$_tp_instance"
        _tp_as_root sh -c "echo \$\$ >'$_tp_dir/cupsd.pid'; exec /usr/sbin/cupsd -f -c '$_tp_dir/cupsd.conf' -s '$_tp_dir/cups-files.conf'" \
            >"$_tp_dir/cupsd.out" 2>&1 &
        _tp_job=$!
    fi

    CUPS_SERVER="$_tp_dir/cups.sock"
    export CUPS_SERVER
    _tp_wait=0
    until lpstat -r 2>/dev/null | grep -q 'is running'; do
        _tp_wait=$((_tp_wait + 1))
        if [ "$_tp_wait" -gt 100 ]; then
            cat "$_tp_dir/cupsd.out" "$_tp_dir/log/error_log" >&2 2>/dev/null
            _tp_fail "the scheduler did not start within 10 seconds"
            return 1
        fi
        sleep 0.1
    done

    for _tp_queue in "frprint-test:$_tp_ppd" "frprint-trays:$_tp_dir/trays.ppd" \
        "frprint-margins:$_tp_dir/margins.ppd"; do
        if ! _tp_as_root env CUPS_SERVER="$CUPS_SERVER" /usr/sbin/lpadmin -p "${_tp_queue%%:*}" \
            -v "$_tp_uri" -E -P "${_tp_queue#*:}" 2>"$_tp_dir/lpadmin.err"; then
            cat "$_tp_dir/lpadmin.err" >&2
            _tp_fail "could not add the queue ${_tp_queue%%:*}"
            return 1
        fi
    done
    # The private scheduler's own default; the machine's default stays as it was.
    _tp_as_root env CUPS_SERVER="$CUPS_SERVER" /usr/sbin/lpadmin -d frprint-test || {
        _tp_fail "could not make frprint-test the default"
        return 1
    }

    FRPRINT_TEST_QUEUE=frprint-test
    FRPRINT_TEST_TRAY_QUEUE=frprint-trays
    FRPRINT_TEST_MARGIN_QUEUE=frprint-margins
    FRPRINT_TEST_PDF_DIR="$_tp_dir/pdf"
    FRPRINT_TEST_CUPS_LOG="$_tp_dir/log/access_log"
    export FRPRINT_TEST_QUEUE FRPRINT_TEST_TRAY_QUEUE FRPRINT_TEST_MARGIN_QUEUE \
        FRPRINT_TEST_PDF_DIR FRPRINT_TEST_CUPS_LOG
    echo "test printers: $FRPRINT_TEST_QUEUE, $FRPRINT_TEST_TRAY_QUEUE and $FRPRINT_TEST_MARGIN_QUEUE on $CUPS_SERVER"
}

stop_test_printers() {
    _tp_stop_dir=${_tp_started_dir:-}
    [ -n "$_tp_stop_dir" ] || return 0
    if [ -s "$_tp_stop_dir/cupsd.pid" ]; then
        _tp_pid=$(cat "$_tp_stop_dir/cupsd.pid")
        # Only the scheduler this harness started: its pid, and its command line naming its
        # folder.
        if grep -q "$_tp_stop_dir/cupsd.conf" "/proc/$_tp_pid/cmdline" 2>/dev/null; then
            _tp_as_root kill "$_tp_pid" 2>/dev/null
            _tp_wait=0
            while _tp_running "$_tp_pid" && [ "$_tp_wait" -lt 50 ]; do
                _tp_wait=$((_tp_wait + 1))
                sleep 0.1
            done
        fi
        _tp_as_root rm -f "$_tp_stop_dir/cupsd.pid"
    fi
    if [ -n "${_tp_job:-}" ]; then
        wait "$_tp_job" 2>/dev/null
        unset _tp_job
    fi
    if [ -s "$_tp_stop_dir/added-conf" ]; then
        _tp_as_root rm -f "$(cat "$_tp_stop_dir/added-conf")"
    fi
    # Only a folder start_test_printers made: its files belong to root and lp.
    case "$_tp_stop_dir" in
    */frprint-cups.*) _tp_as_root rm -rf "$_tp_stop_dir" ;;
    esac
    unset _tp_started_dir _tp_dir
    return 0
}

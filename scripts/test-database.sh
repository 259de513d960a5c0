# A private PostgreSQL server for the data tests. Sourced by test.sh.
# It never touches the machine's own servers, clusters or settings: its cluster lives in a
# fresh folder of the system's temporary folder, and it listens only on a Unix socket there.
#
#   start_test_database   initialises and starts the server and exports for the tests:
#       FRPRINT_TEST_PGSQL_HOST       the socket's folder (a short path: sockets hold 107 bytes)
#       FRPRINT_TEST_PGSQL_PORT       the port that names the socket
#       FRPRINT_TEST_PGSQL_USER       a superuser that needs no password on the socket
#       FRPRINT_TEST_PGSQL_DATABASE   an empty database in UTF-8
#   stop_test_database    stops it and removes its folder (safe to call twice, or without
#                         a start).
#
# The server refuses to run as root: run as root, it runs as the user postgres (or nobody
# where there is no such user), who owns the folder.

_td_port=5432

_td_bin() {
    for _td_dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        [ -x "$_td_dir/initdb" ] && [ -x "$_td_dir/pg_ctl" ] && { echo "$_td_dir"; return 0; }
    done
    return 1
}

# Runs a command as the server's user.
_td_as_server() {
    if [ -n "${_td_user:-}" ]; then
        setpriv --reuid="$_td_user" --regid="$(id -g "$_td_user")" --clear-groups -- "$@"
    else
        "$@"
    fi
}

start_test_database() {
    stop_test_database
    _td_bindir=$(_td_bin) || {
        echo "test database: no PostgreSQL server found under /usr/lib/postgresql (package postgresql)" >&2
        return 1
    }
    _td_user=""
    if [ "$(id -u)" -eq 0 ]; then
        if id postgres >/dev/null 2>&1; then _td_user=postgres; else _td_user=nobody; fi
    fi
    _td_folder=$(mktemp -d "${TMPDIR:-/tmp}/frpg.XXXXXX") || return 1
    if [ "${#_td_folder}" -gt 80 ]; then
        echo "test database: $_td_folder is too long for the server's socket; set TMPDIR shorter" >&2
        rm -rf "$_td_folder"
        return 1
    fi
    [ -n "$_td_user" ] && chown "$_td_user" "$_td_folder"
    if ! _td_as_server "$_td_bindir/initdb" -D "$_td_folder/data" -U frprint -A trust -E UTF8 \
        --locale=C.UTF-8 >"$_td_folder/initdb.log" 2>&1; then
        cat "$_td_folder/initdb.log" >&2
        echo "test database: initdb failed" >&2
        stop_test_database
        return 1
    fi
    # Throw-away data: no waiting for the disk.
    if ! _td_as_server "$_td_bindir/pg_ctl" -D "$_td_folder/data" -l "$_td_folder/server.log" -w \
        -t 30 -o "-k '$_td_folder' -c listen_addresses='' -p $_td_port -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >"$_td_folder/pg_ctl.log" 2>&1; then
        cat "$_td_folder/pg_ctl.log" "$_td_folder/server.log" >&2 2>/dev/null
        echo "test database: the server did not start" >&2
        stop_test_database
        return 1
    fi
    _td_started=$_td_folder
    if ! "$_td_bindir/createdb" -h "$_td_folder" -p "$_td_port" -U frprint -E UTF8 -T template0 \
        frprint 2>"$_td_folder/createdb.log"; then
        cat "$_td_folder/createdb.log" >&2
        echo "test database: could not create the database frprint" >&2
        stop_test_database
        return 1
    fi
    FRPRINT_TEST_PGSQL_HOST=$_td_folder
    FRPRINT_TEST_PGSQL_PORT=$_td_port
    FRPRINT_TEST_PGSQL_USER=frprint
    FRPRINT_TEST_PGSQL_DATABASE=frprint
    export FRPRINT_TEST_PGSQL_HOST FRPRINT_TEST_PGSQL_PORT FRPRINT_TEST_PGSQL_USER \
        FRPRINT_TEST_PGSQL_DATABASE
    echo "test database: PostgreSQL on $_td_folder/.s.PGSQL.$_td_port"
}

stop_test_database() {
    _td_stop=${_td_started:-${_td_folder:-}}
    [ -n "$_td_stop" ] || return 0
    if [ -f "$_td_stop/data/postmaster.pid" ]; then
        _td_as_server "$_td_bindir/pg_ctl" -D "$_td_stop/data" -m fast -w -t 30 stop \
            >/dev/null 2>&1
    fi
    rm -rf "$_td_stop"
    unset _td_started _td_folder
    return 0
}

# A private PostgreSQL 15 cluster with the personnel database and the two ODBC data sources
# the program reaches it by. Source this file, then:
#   sandbox_start DIR      create (first time) or reuse the cluster in DIR, start it, export its
#                          environment (ODBCSYSINI, ODBCINI, PGHOST, PGPORT, PGUSER, PGPASSFILE,
#                          PGDATABASE) into the caller; SANDBOX_FRESH is 1 when the personnel
#                          database was created anew (empty), 0 when an existing one was reused
#   sandbox_load DIR FILE  run an SQL file (a fixture, generated data) in the personnel database
#   sandbox_stop DIR       stop the cluster cleanly (no error when it is not running)
# As root the server runs as the unprivileged user "postgres"; DIR must then be somewhere that
# user can reach (under /tmp, not /root).
# The cluster is the caller's alone: every connection, over TCP or the local socket, needs a
# password; the socket's folder is open to the server's user only; passwords live in files
# (mode 600) and reach the tools through files or standard input, never their arguments.
# The cluster sorts text as a Brazilian office's server does: ICU's Portuguese (Brazil)
# collation, so that ÁGUEDA comes between AGOSTINHO and AMANDA, not after ZULMIRA.

SANDBOX_PGBIN=${SANDBOX_PGBIN:-/usr/lib/postgresql/15/bin}
SANDBOX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SANDBOX_DB=koru
SANDBOX_COLLATION=pt-BR

# From a folder the server's user may enter, so that its tools do not complain about the caller's.
_sandbox_as_server() {
    if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

_sandbox_password() { head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20; }

_sandbox_port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

_sandbox_driver() {
    local d
    for d in /usr/lib/*/odbc/psqlodbcw.so /usr/lib/odbc/psqlodbcw.so /usr/lib64/psqlodbcw.so; do
        [ -f "$d" ] && { echo "$d"; return 0; }
    done
    echo "sandbox: the psqlODBC Unicode driver (psqlodbcw.so) is not installed" >&2
    return 1
}

_sandbox_write_odbc() {
    local dir=$1 port=$2 driver
    driver=$(_sandbox_driver) || return 1
    mkdir -p "$dir/odbc"
    cat >"$dir/odbc/odbcinst.ini" <<INI
[ODBC]
Trace=No

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode)
Driver=$driver
Setup=$driver
UsageCount=1
CommLog=0
Debug=0
INI
    cat >"$dir/odbc/odbc.ini" <<INI
[PostgreSQL35W-consulta]
Description=Personnel database, read-only user
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=$SANDBOX_DB
Username=koruconsulta
Password=$(cat "$dir/secrets/koruconsulta")
SSLmode=disable

[PostgreSQL35W]
Description=Personnel database, server superuser
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=$SANDBOX_DB
Username=postgres
Password=$(cat "$dir/secrets/postgres")
SSLmode=disable
INI
    chmod 600 "$dir/odbc/odbc.ini"
}

_sandbox_export() {
    local dir=$1
    export ODBCSYSINI="$dir/odbc" ODBCINI="$dir/odbc/odbc.ini"
    export PGHOST=127.0.0.1 PGPORT=$(cat "$dir/port") PGUSER=postgres PGDATABASE=$SANDBOX_DB
    # A password file rather than PGPASSWORD, which every child process would inherit.
    (umask 077 && echo "*:*:*:postgres:$(cat "$dir/secrets/postgres")" >"$dir/secrets/pgpass")
    export PGPASSFILE="$dir/secrets/pgpass"
    unset PGPASSWORD
}

_sandbox_running() { [ -f "$1/data/postmaster.pid" ] && _sandbox_as_server "$SANDBOX_PGBIN/pg_ctl" -D "$1/data" status >/dev/null 2>&1; }

_sandbox_create() {
    local dir=$1
    mkdir -p "$dir/secrets"
    chmod 700 "$dir/secrets"
    _sandbox_password >"$dir/secrets/postgres"
    _sandbox_password >"$dir/secrets/koruconsulta"
    chmod 600 "$dir/secrets/"*
    mkdir -p "$dir/data" "$dir/run"
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$dir"
        chown postgres: "$dir/data" "$dir/run"
        install -o postgres -m 600 "$dir/secrets/postgres" "$dir/run/pwfile"
    else
        install -m 600 "$dir/secrets/postgres" "$dir/run/pwfile"
    fi
    _sandbox_as_server "$SANDBOX_PGBIN/initdb" -D "$dir/data" -U postgres --pwfile="$dir/run/pwfile" \
        --locale=C.UTF-8 --locale-provider=icu --icu-locale="$SANDBOX_COLLATION" -E UTF8 --auth-local=scram-sha-256 --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 ||
        { cat "$dir/initdb.log" >&2; return 1; }
    rm -f "$dir/run/pwfile"
    echo "$SANDBOX_COLLATION" >"$dir/collation"
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir/run'
unix_socket_permissions = 0700
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
}

_sandbox_init_database() {
    local dir=$1
    psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE $SANDBOX_DB" >/dev/null &&
    psql -X -q -v ON_ERROR_STOP=1 -f "$SANDBOX_ROOT/tests/fixtures/schema.sql" >/dev/null &&
    # The password comes in on standard input, as a variable psql quotes.
    psql -X -q -v ON_ERROR_STOP=1 >/dev/null <<SQL
\\set pw '$(cat "$dir/secrets/koruconsulta")'
CREATE ROLE koruconsulta LOGIN PASSWORD :'pw';
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO koruconsulta;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO koruconsulta;
SQL
}

# Brings a cluster made before local connections needed a password up to date: no "trust"
# left in pg_hba.conf, a socket only the server's user may use, in a folder only it may enter.
# A running server that had to change is stopped, to start again with the new settings.
_sandbox_harden() {
    local dir=$1 changed=0
    if grep -Eq '^[[:space:]]*(local|host)[^#]*[[:space:]]trust([[:space:]]|$)' "$dir/data/pg_hba.conf"; then
        _sandbox_as_server sed -i -E '/^[[:space:]]*(local|host)/s/([[:space:]])trust([[:space:]]|$)/\1scram-sha-256\2/' \
            "$dir/data/pg_hba.conf" || return 1
        changed=1
    fi
    if ! grep -q '^unix_socket_permissions = 0700' "$dir/data/postgresql.conf"; then
        echo "unix_socket_permissions = 0700" >>"$dir/data/postgresql.conf"
        changed=1
    fi
    chmod 700 "$dir/run"
    if [ $changed -eq 1 ] && _sandbox_running "$dir"; then sandbox_stop "$dir" || return 1; fi
}

sandbox_start() {
    local dir=${1:?sandbox_start DIR}
    mkdir -p "$dir" && dir=$(cd "$dir" && pwd) || return 1
    local fresh=0
    local port
    # A cluster made before it sorted as the office does is made again.
    if [ -f "$dir/data/PG_VERSION" ] && [ "$(cat "$dir/collation" 2>/dev/null)" != "$SANDBOX_COLLATION" ]; then
        sandbox_stop "$dir" || return 1
        rm -f "$dir/initialised"
        rm -rf "$dir/data"
    fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        rm -rf "$dir/data" "$dir/run" "$dir/secrets"
        _sandbox_create "$dir" || return 1
        fresh=1
    fi
    _sandbox_harden "$dir" || return 1
    if ! _sandbox_running "$dir"; then
        local port tries=0 previous=
        # A restarted cluster keeps its port when it can, so that its data sources stay right
        # for programs that read them before the restart.
        [ -f "$dir/port" ] && previous=$(cat "$dir/port")
        while :; do
            port=$((20000 + (RANDOM * 7 + $$) % 30000))
            [ $tries -eq 0 ] && [ -n "$previous" ] && port=$previous
            if _sandbox_port_free "$port" &&
               _sandbox_as_server "$SANDBOX_PGBIN/pg_ctl" -D "$dir/data" -l "$dir/run/server.log" -w -t 60 \
                   -o "-p $port" start >/dev/null 2>&1; then
                break
            fi
            tries=$((tries + 1))
            [ $tries -lt 20 ] || { echo "sandbox: the server would not start; see $dir/run/server.log" >&2; tail -n 20 "$dir/run/server.log" >&2; return 1; }
        done
        echo "$port" >"$dir/port"
    fi
    _sandbox_write_odbc "$dir" "$(cat "$dir/port")" || return 1
    _sandbox_export "$dir"
    SANDBOX_FRESH=0
    if [ $fresh -eq 1 ] || [ ! -f "$dir/initialised" ]; then
        SANDBOX_FRESH=1
        psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $SANDBOX_DB" -c "DROP ROLE IF EXISTS koruconsulta" >/dev/null 2>&1
        _sandbox_init_database "$dir" || { echo "sandbox: could not create the personnel database" >&2; return 1; }
        touch "$dir/initialised"
    fi
}

sandbox_load() {
    local dir=${1:?sandbox_load DIR FILE} file=${2:?sandbox_load DIR FILE}
    _sandbox_export "$(cd "$dir" && pwd)"
    psql -X -q -v ON_ERROR_STOP=1 -f "$file" >/dev/null
}

sandbox_stop() {
    local dir=${1:?sandbox_stop DIR}
    [ -d "$dir/data" ] || return 0
    if _sandbox_running "$dir"; then
        _sandbox_as_server "$SANDBOX_PGBIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
}

#!/usr/bin/env bash
# The test cluster is closed to other local users: the socket's folder is the server user's
# alone, a local connection needs the password as one over TCP does, and no password appears
# in any process's arguments while a cluster is set up. Builds a cluster of its own.
set -uo pipefail
root=${1:?tst_sandbox_security.sh SOURCE_DIR}
real_pgbin=${SANDBOX_PGBIN:-/usr/lib/postgresql/15/bin}
work=$(mktemp -d /tmp/koru-sandbox-test.XXXXXX)
chmod 755 "$work"  # the server's user, as root "postgres", runs the wrapped tools from here
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Every run of the cluster's tools goes through a wrapper that logs its arguments, and a
# watcher samples every process's arguments meanwhile.
args_log=$work/args.log
: >"$args_log" && chmod 666 "$args_log"
mkdir "$work/bin" "$work/pgbin"
wrap() {
    printf '#!/bin/sh\nprintf "%%s\\n" "$0 $*" >>"%s"\nexec "%s" "$@"\n' "$args_log" "$2" >"$1"
    chmod 755 "$1"
}
for tool in psql runuser; do
    command -v "$tool" >/dev/null && wrap "$work/bin/$tool" "$(command -v "$tool")"
done
for tool in initdb pg_ctl; do wrap "$work/pgbin/$tool" "$real_pgbin/$tool"; done
export PATH="$work/bin:$PATH" SANDBOX_PGBIN="$work/pgbin"
(while :; do ps -eo args= >>"$work/ps.log" 2>/dev/null; done) &
watcher=$!

# shellcheck source=../../scripts/sandbox.sh
source "$root/scripts/sandbox.sh"
cluster=$work/cluster
cleanup() {
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null
    sandbox_stop "$cluster" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

sandbox_start "$cluster" || { fail "the cluster did not start"; exit 1; }
kill "$watcher" && wait "$watcher" 2>/dev/null

grep -q "initdb" "$args_log" && grep -q "psql" "$args_log" || fail "the wrappers saw no initdb or psql"
[ -s "$work/ps.log" ] || fail "the watcher saw no process"
for secret in postgres koruconsulta; do
    password=$(cat "$cluster/secrets/$secret")
    [ ${#password} -ge 16 ] || fail "the $secret password is too short"
    if grep -qF -- "$password" "$args_log" "$work/ps.log"; then
        fail "the $secret password appeared in a process's arguments"
    fi
done
[ -z "${PGPASSWORD:-}" ] || fail "PGPASSWORD is exported to every child process"
[ "$(stat -c %a "$PGPASSFILE")" = 600 ] || fail "the password file is not private"

[ "$(stat -c %a "$cluster/run")" = 700 ] || fail "the socket's folder is $(stat -c %a "$cluster/run"), not 700"
socket=$(find "$cluster/run" -maxdepth 1 -type s -name '.s.PGSQL.*' | head -n 1)
[ -n "$socket" ] || fail "no socket in $cluster/run"
[ -z "$socket" ] || [ "$(stat -c %a "$socket")" = 700 ] || fail "the socket is open to others"

local_psql() { psql -X -w -h "$cluster/run" -p "$PGPORT" -U postgres -d postgres -Atc 'SELECT 1' "$@"; }
# Through the socket without the password: refused for want of it.
if out=$(PGPASSFILE=/dev/null local_psql 2>&1); then
    fail "a local connection without the password was let in"
elif ! grep -qi "password" <<<"$out"; then
    fail "a local connection failed for another reason than the password: $out"
fi
# With it, the same connection works.
[ "$(local_psql 2>&1)" = 1 ] || fail "a local connection with the password failed"
# Another local user cannot even reach the socket.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    if out=$(cd / && runuser -u nobody -- env PGPASSFILE=/dev/null psql -X -w -h "$cluster/run" \
        -p "$PGPORT" -U postgres -d postgres -Atc 'SELECT 1' 2>&1); then
        fail "another user connected through the socket"
    elif ! grep -qi "permission denied" <<<"$out"; then
        fail "another user was stopped by something else than the folder's permissions: $out"
    fi
fi
exit $status

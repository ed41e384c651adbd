#!/usr/bin/env bash
# Runs a private Firebird 3 server bound to 127.0.0.1, for tests and for trying
# server mode on a single machine. No systemd, no root needed: the server runs
# as the calling user from a private root folder.
#
#   fbserver.sh start  [--root DIR] [--port N] [--password PW]
#   fbserver.sh stop   [--root DIR]
#   fbserver.sh status [--root DIR]
#
# start  builds the root folder if needed, starts the server in the background
#        and prints its address (127.0.0.1/PORT) on stdout. When a server from
#        the same root is already running, it only prints the address.
# stop   sends SIGTERM and waits until the server has exited.
# status prints "running 127.0.0.1/PORT pid N root DIR" (exit 0) or
#        "stopped root DIR" (exit 3).
#
# Environment: VELTRAN_FB_ROOT, VELTRAN_FB_PORT, VELTRAN_FB_PASSWORD give the
# defaults for --root, --port and --password. The password (default masterkey)
# is never printed; prefer VELTRAN_FB_PASSWORD over --password so that it does
# not show up in the process list. It is written into the security database
# every time a server is started from a stopped state.
#
# The engine's own messages go to /var/log/firebird/firebird3.0.log (a path
# fixed in the Debian build) when the user may write it, else nowhere;
# <root>/server.log only records the starts.
#
# Clients connect WITHOUT FIREBIRD / FIREBIRD_LOCK set, as user SYSDBA, to
# 127.0.0.1/PORT:/absolute/path/file.fdb. The server can open only the files
# the user who started it may open.
set -euo pipefail

FB_LIB_DIR=${VELTRAN_FB_LIB_DIR:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
FB_SERVER_BIN=${VELTRAN_FB_SERVER_BIN:-/usr/sbin/firebird}
FB_SECURITY_SQL=${VELTRAN_FB_SECURITY_SQL:-/usr/share/firebird/3.0/security.sql}
ISQL=${VELTRAN_FB_ISQL:-isql-fb}
SYSTEM_LOG=/var/log/firebird/firebird3.0.log
DEFAULT_PORT=3050
PORT_SEARCH_LAST=3150
START_TIMEOUT_TENTHS=100   # 10 s
STOP_TIMEOUT_TENTHS=150    # 15 s, then SIGKILL

prog=${0##*/}

die() { echo "$prog: $*" >&2; exit 1; }
note() { echo "$prog: $*" >&2; }

usage() {
  cat >&2 <<EOF
usage: $prog start  [--root DIR] [--port N] [--password PW]
       $prog stop   [--root DIR]
       $prog status [--root DIR]
EOF
  exit 2
}

default_root() {
  local base=/tmp
  if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] &&
     [ -w "$XDG_RUNTIME_DIR" ] && [ -O "$XDG_RUNTIME_DIR" ]; then
    base=$XDG_RUNTIME_DIR
  fi
  echo "$base/veltran-fbserver-$(id -u)"
}

# ---------------------------------------------------------------- arguments
[ $# -ge 1 ] || usage
cmd=$1; shift
case "$cmd" in
  start|stop|status) ;;
  -h|--help|help) usage ;;
  *) note "unknown command '$cmd'"; usage ;;
esac

root=${VELTRAN_FB_ROOT:-}
port=${VELTRAN_FB_PORT:-}
password=${VELTRAN_FB_PASSWORD:-masterkey}
port_given=0
[ -n "$port" ] && port_given=1
port_on_cmdline=0

while [ $# -gt 0 ]; do
  case "$1" in
    --root)       [ $# -ge 2 ] || usage; root=$2; shift 2 ;;
    --root=*)     root=${1#*=}; shift ;;
    --port)       [ $# -ge 2 ] || usage; port=$2; port_given=1; port_on_cmdline=1; shift 2 ;;
    --port=*)     port=${1#*=}; port_given=1; port_on_cmdline=1; shift ;;
    --password)   [ $# -ge 2 ] || usage; password=$2; shift 2 ;;
    --password=*) password=${1#*=}; shift ;;
    *) note "unknown option '$1'"; usage ;;
  esac
done
if [ "$cmd" != start ] && [ "$port_on_cmdline" = 1 ]; then
  die "--port is only meaningful with start"
fi

[ -n "$root" ] || root=$(default_root)
case "$root" in /*) ;; *) root=$PWD/$root ;; esac
root=${root%/}
case "$root" in
  *[[:space:]\;\'\"]*) die "root folder path must not contain blanks, quotes or ';': $root" ;;
esac

if [ "$port_given" = 1 ]; then
  if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    die "invalid port '$port'"
  fi
fi
[ -n "$password" ] || die "empty password"

pid_file=$root/server.pid
port_file=$root/server.port
log_file=$root/server.log

# ---------------------------------------------------------------- helpers
port_answers() {   # port_answers PORT: true if something accepts on 127.0.0.1:PORT
  timeout 2 bash -c "exec 3<>/dev/tcp/127.0.0.1/$1" 2>/dev/null
}

port_in_use() {    # listening on 127.0.0.1, 0.0.0.0 or :: (also catches non-answering binds)
  port_answers "$1" && return 0
  if command -v ss >/dev/null 2>&1; then
    ss -Htln "sport = :$1" 2>/dev/null | grep -q . && return 0
  fi
  return 1
}

# True when the listener on 127.0.0.1:PORT belongs to PID (firebird keeps
# retrying a bind that fails, so an answering port alone proves nothing).
# Without ss, trust the answering port.
server_answers() {   # server_answers PID PORT
  port_answers "$2" || return 1
  command -v ss >/dev/null 2>&1 || return 0
  ss -Htlnp "sport = :$2" 2>/dev/null | grep -q "pid=$1,"
}

# True while PID exists and is not a zombie (a zombie waits for its reaper).
alive() {
  kill -0 "$1" 2>/dev/null || return 1
  local state
  state=$( { sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status"; } 2>/dev/null || true)
  [ "$state" != Z ]
}

# Pid of the server of this root if it is alive, else nothing (exit 1).
server_pid() {
  local pid exe
  [ -f "$pid_file" ] || return 1
  pid=$(tr -dc 0-9 <"$pid_file")
  [ -n "$pid" ] && alive "$pid" || return 1
  # Guard against a recycled pid: it must be the firebird binary...
  exe=$(readlink "/proc/$pid/exe" 2>/dev/null || true)
  case "$exe" in
    "$(readlink -f "$FB_SERVER_BIN")"|"$FB_SERVER_BIN") ;;
    *) [ -z "$exe" ] || return 1 ;;   # unreadable exe: trust kill -0
  esac
  # ...started with this root.
  if [ -r "/proc/$pid/environ" ]; then
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "FIREBIRD=$root" || return 1
  fi
  echo "$pid"
}

recorded_port() {
  [ -f "$port_file" ] || return 1
  local p
  p=$(tr -dc 0-9 <"$port_file")
  [ -n "$p" ] && echo "$p"
}

# The engine writes its own messages to a fixed file of the Debian build. Run as
# root, it creates that file owned by root, which would lock the packaged
# service (user firebird) out of its log: hand it back.
fix_system_log_owner() {
  [ "$(id -u)" = 0 ] || return 0
  [ -f "$SYSTEM_LOG" ] && [ -O "$SYSTEM_LOG" ] || return 0
  getent passwd firebird >/dev/null 2>&1 || return 0
  chown firebird:firebird "$SYSTEM_LOG" 2>/dev/null || true
}

sql_quote() { printf "%s" "${1//\'/\'\'}"; }

# Runs isql embedded against the private root (never through a server).
embedded_isql() {
  env -u ISC_USER -u ISC_PASSWORD FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" \
    LANG=C "$ISQL" "$@"
}

check_installation() {
  [ -x "$FB_SERVER_BIN" ] ||
    die "$FB_SERVER_BIN not found: install the Debian package firebird3.0-server (scripts/install-deps.sh)"
  [ -f "$FB_SECURITY_SQL" ] ||
    die "$FB_SECURITY_SQL not found: install the Debian package firebird3.0-server"
  command -v "$ISQL" >/dev/null 2>&1 || die "$ISQL not found: install firebird3.0-utils"
  [ -d "$FB_LIB_DIR/plugins" ] || die "$FB_LIB_DIR/plugins not found: install firebird3.0-server-core"
  [ -f "$FB_LIB_DIR/intl/libfbintl.so" ] || die "$FB_LIB_DIR/intl/libfbintl.so not found"
}

make_root_folder() {
  if [ -L "$root" ]; then die "$root is a symbolic link; refusing to use it"; fi
  if [ -e "$root" ]; then
    [ -d "$root" ] || die "$root exists and is not a folder"
    [ -O "$root" ] || die "$root belongs to another user"
  else
    (umask 077 && mkdir -p "$root")
  fi
  chmod 0700 "$root"
  mkdir -p "$root/lock" "$root/intl"
  chmod 0700 "$root/lock" "$root/intl"
}

# Writes FILE from stdin only when the content differs (keeps mtimes stable).
write_if_changed() {
  local target=$1 tmp
  tmp=$(mktemp "$target.XXXXXX")
  cat >"$tmp"
  if [ -f "$target" ] && cmp -s "$tmp" "$target"; then
    rm -f "$tmp"
  else
    chmod 0600 "$tmp"
    mv -f "$tmp" "$target"
  fi
}

build_root() {   # build_root PORT
  local p=$1 f
  make_root_folder

  # Shared read-only parts of the installation.
  for f in plugins firebird.msg plugins.conf; do
    [ -e "$FB_LIB_DIR/$f" ] || die "$FB_LIB_DIR/$f not found"
    ln -sfn "$FB_LIB_DIR/$f" "$root/$f"
  done
  # The character set library must be a real file: through a symbolic link the
  # engine does not find it ("CHARACTER SET WIN1254 is not installed").
  for f in libfbintl.so fbintl.conf; do
    if [ -L "$root/intl/$f" ]; then rm -f "$root/intl/$f"; fi
    if ! cmp -s "$FB_LIB_DIR/intl/$f" "$root/intl/$f" 2>/dev/null; then
      cp -fL "$FB_LIB_DIR/intl/$f" "$root/intl/$f.tmp"
      mv -f "$root/intl/$f.tmp" "$root/intl/$f"
    fi
  done

  # Port given with -p on the command line would listen on every address, so
  # the port lives in the file together with the bind address.
  write_if_changed "$root/firebird.conf" <<EOF
# Written by $prog; rewritten on every start.
ServerMode = SuperClassic
RemoteServicePort = $p
RemoteBindAddress = 127.0.0.1
RemoteAuxPort = 0
RemoteAccess = true
SecurityDatabase = $root/security3.fdb
AuthServer = Srp256, Srp
AuthClient = Srp256, Srp
UserManager = Srp
WireCrypt = Enabled
UdfAccess = None
DatabaseAccess = Full
EOF

  write_if_changed "$root/databases.conf" <<EOF
# Written by $prog; rewritten on every start.
security.db = $root/security3.fdb
{
	RemoteAccess = false
	DefaultDbCachePages = 50
}
EOF

  make_security_db
}

make_security_db() {
  local sec=$root/security3.fdb tmp out
  [ -f "$sec" ] && return 0
  tmp=$root/security3.new.fdb
  rm -f "$tmp"
  note "creating security database $sec"
  if ! out=$( {
      echo "create database '$tmp' user 'SYSDBA';" | embedded_isql -q &&
      embedded_isql -q -user SYSDBA -i "$FB_SECURITY_SQL" "$tmp"
    } 2>&1 ); then
    rm -f "$tmp"
    die "could not create the security database: $out"
  fi
  mv -f "$tmp" "$sec"
  chmod 0600 "$sec"
}

set_sysdba_password() {
  local out
  if ! out=$(printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
               "$(sql_quote "$password")" |
             embedded_isql -q -user SYSDBA "$root/security3.fdb" 2>&1); then
    die "could not set the SYSDBA password: $out"
  fi
  if [ -n "$out" ]; then
    die "could not set the SYSDBA password: $out"
  fi
}

choose_port() {
  local p
  if [ "$port_given" = 1 ]; then
    port_in_use "$port" && die "port $port is already in use on 127.0.0.1"
    echo "$port"; return 0
  fi
  if p=$(recorded_port) && ! port_in_use "$p"; then
    echo "$p"; return 0
  fi
  for ((p = DEFAULT_PORT; p <= PORT_SEARCH_LAST; p++)); do
    if ! port_in_use "$p"; then echo "$p"; return 0; fi
  done
  die "no free port between $DEFAULT_PORT and $PORT_SEARCH_LAST"
}

# Serialise start/stop on one root (parallel test runs).
take_lock() {
  make_root_folder
  exec 9>"$root/.fbserver.lock"
  flock -w 60 9 || die "timed out waiting for another $prog on $root"
}

# ---------------------------------------------------------------- commands
do_start() {
  local pid p i
  check_installation
  take_lock

  if pid=$(server_pid); then
    p=$(recorded_port) || die "server $pid runs but $port_file is missing"
    if [ "$port_given" = 1 ] && [ "$port" != "$p" ]; then
      die "a server from $root already runs on port $p (stop it first to change the port)"
    fi
    # Give a server that is just starting up a moment to open its port.
    for ((i = 0; i < START_TIMEOUT_TENTHS; i++)); do
      if server_answers "$pid" "$p"; then echo "127.0.0.1/$p"; return 0; fi
      alive "$pid" || break
      sleep 0.1
    done
    die "server $pid from $root does not answer on port $p; see $log_file ('$prog stop' ends it)"
  fi
  rm -f "$pid_file"

  p=$(choose_port)
  build_root "$p"
  set_sysdba_password
  echo "$p" >"$port_file"

  {
    echo "---- $(date '+%F %T') starting $FB_SERVER_BIN on 127.0.0.1/$p"
  } >>"$log_file"
  # Own session, no terminal, and none of our file descriptors (stdout of a
  # caller's $(...) or the lock) may stay open in the server.
  (
    cd "$root"
    exec env -u ISC_USER -u ISC_PASSWORD -u VELTRAN_FB_PASSWORD \
      FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" \
      setsid "$FB_SERVER_BIN" </dev/null >>"$log_file" 2>&1 9>&-
  ) &
  pid=$!
  echo "$pid" >"$pid_file"

  for ((i = 0; i < START_TIMEOUT_TENTHS; i++)); do
    if ! alive "$pid"; then
      rm -f "$pid_file"
      die "the server exited at once; last lines of $log_file and $SYSTEM_LOG:
$(tail -n 15 "$log_file"; { tail -n 15 "$SYSTEM_LOG"; } 2>/dev/null || true)"
    fi
    if server_answers "$pid" "$p"; then
      fix_system_log_owner
      echo "127.0.0.1/$p"
      return 0
    fi
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  rm -f "$pid_file"
  die "the server did not answer on 127.0.0.1/$p within 10 s (port taken meanwhile?); see $SYSTEM_LOG"
}

do_stop() {
  local pid i
  if [ ! -d "$root" ]; then
    echo "not running (no root $root)"; return 0
  fi
  take_lock
  if ! pid=$(server_pid); then
    rm -f "$pid_file"
    echo "not running"; return 0
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < STOP_TIMEOUT_TENTHS; i++)); do
    alive "$pid" || break
    sleep 0.1
  done
  if alive "$pid"; then
    note "server $pid did not stop after SIGTERM; sending SIGKILL"
    kill -KILL "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
      alive "$pid" || break
      sleep 0.1
    done
    alive "$pid" && die "server $pid is still alive"
  fi
  rm -f "$pid_file"
  echo "stopped"
}

do_status() {
  local pid p
  if [ -d "$root" ] && pid=$(server_pid); then
    p=$(recorded_port || echo "?")
    if [ "$p" != "?" ] && server_answers "$pid" "$p"; then
      echo "running 127.0.0.1/$p pid $pid root $root"
      return 0
    fi
    echo "starting-or-hung 127.0.0.1/$p pid $pid root $root"
    return 1
  fi
  echo "stopped root $root"
  return 3
}

case "$cmd" in
  start) do_start ;;
  stop) do_stop ;;
  status) do_status ;;
esac

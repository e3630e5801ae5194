#!/usr/bin/env bash
# A private Firebird 3 SuperServer for the tests, never the system service.
#
#   fbserver.sh start DIR   set up DIR as the server's root folder, start the
#                           server on a free port of 127.0.0.1 and write
#                           DIR/server.env and DIR/server.pid
#   fbserver.sh stop DIR    stop exactly the server whose pid DIR/server.pid holds
#
# DIR gets its own firebird.conf, security database, lock and temp folders;
# plugins, character sets and messages are symlinked from the Debian install.
# The passwords are generated at every start and exist only in DIR/server.env
# (mode 600) and as Srp verifiers in DIR/security3.fdb; nothing prints them.
# Tests create their databases in DIR/data, the only folder the server opens.
set -euo pipefail

fb_lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
fb_server=/usr/sbin/firebird
user2=ZQTEST2
start_timeout_s=20
stop_timeout_s=20

# Firebird loads ICU itself and, once no database needs a collation for
# about a minute, unloads its i18n library while the common one stays: the
# next database that opens the Estonian collation (LOCALE=et_EE) then finds
# ICU's collator cache holding keys of the unloaded library, and the server
# dies in LocaleCacheKey::equals. Preloading both libraries, the common one
# first, keeps them for the server's life, as our programs have them through
# Qt (the i18n one alone makes the server refuse the collation's locale).

# The newest library of a name by its major version (libicuuc.so.72).
icu_library() {
  local path found="" major=0
  for path in /usr/lib/x86_64-linux-gnu/"$1".so.*; do
    [[ "$path" =~ \.so\.([0-9]+)$ ]] || continue
    if ((BASH_REMATCH[1] > major)); then
      major=${BASH_REMATCH[1]}
      found="$path"
    fi
  done
  printf '%s' "$found"
}
icu_uc="$(icu_library libicuuc)"
icu_i18n="$(icu_library libicui18n)"

die() {
  echo "fbserver: $*" >&2
  exit 1
}

usage() {
  echo "usage: $0 start DIR | stop DIR" >&2
  exit 2
}

random_password() {
  local hex
  hex="$(od -An -tx1 -N16 /dev/urandom)"
  hex="${hex//[[:space:]]/}"
  ((${#hex} == 32)) || die "could not read /dev/urandom"
  printf '%s' "$hex"
}

# Ports something already listens on, from the kernel's socket tables
# (column 2 is local address:port in hex, column 4 the state, 0A = listen).
listening_ports() {
  local table local_addr state
  for table in /proc/net/tcp /proc/net/tcp6; do
    [[ -r "$table" ]] || continue
    while read -r _ local_addr _ state _; do
      [[ "$state" == 0A ]] && echo $((16#${local_addr##*:}))
    done < <(tail -n +2 "$table")
  done
  return 0
}

# A port below Linux's ephemeral range, so outgoing connections do not take it.
free_port() {
  local busy port
  busy=" $(listening_ports | tr '\n' ' ') "
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 12000))
    [[ "$busy" == *" $port "* ]] || { echo "$port"; return 0; }
  done
  die "no free port found"
}

is_our_server() {
  local pid="$1" exe
  kill -0 "$pid" 2>/dev/null || return 1
  exe="$(readlink "/proc/$pid/exe" 2>/dev/null || true)"
  [[ "$exe" == "$fb_server" || "$(cat "/proc/$pid/comm" 2>/dev/null || true)" == firebird ]]
}

# Runs a Firebird tool with DIR as the Firebird root, so it reads DIR's
# firebird.conf (security database, authentication) and uses DIR's locks.
with_root() {
  env -u ISC_USER -u ISC_PASSWORD \
    FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" "$@"
}

write_config() {
  local port="$1"
  cat >"$dir/firebird.conf" <<EOF
# Private test server; written by scripts/fbserver.sh at every start.
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp256, Srp
AuthClient = Srp256, Srp
UserManager = Srp
DatabaseAccess = Restrict $dir/data
UdfAccess = None
TempDirectories = $dir/tmp
EOF
}

prepare_root() {
  rm -f "$dir"/{firebird.conf,databases.conf,plugins.conf,security3.fdb}
  rm -f "$dir"/{server.env,server.pid,server.log,firebird.log}
  rm -rf "$dir/lock" "$dir/tmp"
  mkdir -p "$dir/lock" "$dir/tmp" "$dir/data"
  local name
  for name in plugins intl firebird.msg; do
    [[ -e "$fb_lib/$name" ]] || die "$fb_lib/$name is missing (firebird3.0-server-core)"
    ln -sfn "$fb_lib/$name" "$dir/$name"
  done
  echo "# No aliases: tests name their databases by path." >"$dir/databases.conf"
  cat >"$dir/plugins.conf" <<'EOF'
Plugin = UDR {
	Module = $(dir_plugins)/udr_engine
	Config = UDR_config
}
Config = UDR_config {
	path = $(dir_plugins)/udr
}
EOF
}

# A fresh security database holding SYSDBA and the second user, made through
# the embedded engine before the server runs (the server opens it exclusively).
# The SQL goes through stdin so the passwords never show in a command line.
security_sql() {
  cat <<EOF
create database '$dir/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
create user $user2 password '$password2' using plugin Srp;
commit;
EOF
}

create_security_db() {
  local out
  if ! out="$(security_sql | with_root isql-fb -q -b -m -user SYSDBA 2>&1)"; then
    die "creating the security database failed: $out"
  fi
}

# Waits until the server accepts connections; fails when it ends before.
wait_for_port() {
  local pid="$1" port="$2" tick
  for ((tick = 0; tick < start_timeout_s * 10; tick++)); do
    kill -0 "$pid" 2>/dev/null || return 2
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

show_logs() {
  local log
  for log in "$dir/server.log" "$dir/firebird.log"; do
    [[ -s "$log" ]] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  return 0
}

stop_pid() {
  local pid="$1" tick
  is_our_server "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((tick = 0; tick < stop_timeout_s * 10; tick++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "fbserver: pid $pid did not end after ${stop_timeout_s}s, killing it" >&2
  kill -KILL "$pid" 2>/dev/null || true
  for ((tick = 0; tick < 50; tick++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  die "pid $pid did not end"
}

start() {
  if [[ -f "$dir/server.pid" ]] && is_our_server "$(cat "$dir/server.pid")"; then
    die "a server already runs for $dir (pid $(cat "$dir/server.pid"))"
  fi
  [[ -x "$fb_server" ]] || die "$fb_server is missing (firebird3.0-server)"
  [[ -n "$icu_uc" && -n "$icu_i18n" ]] || die "the ICU libraries are missing (libicu72)"
  command -v isql-fb >/dev/null || die "isql-fb is missing (firebird3.0-utils)"
  prepare_root
  password="$(random_password)"
  password2="$(random_password)"
  write_config 0
  create_security_db

  local port status
  for _ in 1 2 3; do
    port="$(free_port)"
    write_config "$port"
    # A simple command, so $! is the server itself (env execs it).
    FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LD_PRELOAD="$icu_uc $icu_i18n" \
      env -u ISC_USER -u ISC_PASSWORD "$fb_server" </dev/null >>"$dir/server.log" 2>&1 &
    launched=$!
    status=0
    wait_for_port "$launched" "$port" || status=$?
    if ((status == 2)); then
      # It ended before listening, most likely because another process took
      # the port in the meantime: try another one.
      wait "$launched" 2>/dev/null || true
      launched=""
      continue
    fi
    if ((status == 1)); then
      show_logs
      die "the server did not accept connections on port $port within ${start_timeout_s}s"
    fi
    is_our_server "$launched" || die "pid $launched is not $fb_server"
    write_env "$port"
    echo "$launched" >"$dir/server.pid"
    launched=""
    return 0
  done
  show_logs
  die "the server did not start"
}

# Stops a server this start launched but did not hand over in server.pid
# (start failed or was interrupted), so no server outlives a failed start.
abandon_launched() {
  if [[ -n "$launched" ]]; then
    stop_pid "$launched" || true
  fi
}

write_env() {
  local port="$1"
  cat >"$dir/server.env" <<EOF
ZQ_TEST_FB_HOST=127.0.0.1
ZQ_TEST_FB_PORT=$port
ZQ_TEST_FB_USER=SYSDBA
ZQ_TEST_FB_PASSWORD=$password
ZQ_TEST_FB_USER2=$user2
ZQ_TEST_FB_PASSWORD2=$password2
ZQ_TEST_FB_DATADIR=$dir/data
EOF
}

stop() {
  [[ -f "$dir/server.pid" ]] || return 0
  local pid
  pid="$(cat "$dir/server.pid")"
  [[ "$pid" =~ ^[0-9]+$ ]] || die "$dir/server.pid holds no pid"
  stop_pid "$pid"
  rm -f "$dir/server.pid"
}

(($# == 2)) || usage
command="$1"
case "$2" in
  *\'* | *$'\n'* | *[[:space:]]*) die "DIR must not contain quotes or white space: $2" ;;
esac
umask 077
case "$command" in
  start)
    launched=""
    trap abandon_launched EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    mkdir -p "$2"
    dir="$(cd "$2" && pwd -P)"
    start
    ;;
  stop)
    [[ -d "$2" ]] || exit 0
    dir="$(cd "$2" && pwd -P)"
    stop
    ;;
  *) usage ;;
esac

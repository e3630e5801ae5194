#!/usr/bin/env bash
# Runs a command with a private smart-card daemon for the ID-card tests:
# pcscd in the foreground with its own reader configuration, whose one
# driver is vpcd (vsmartcard): two virtual readers that wait on two free
# ports of this machine for the tests' virtual cards. The tests learn the
# first port from ZQ_TEST_VPCD_PORT (the second reader is that port + 1).
# pcscd's socket path is fixed (/run/pcscd/pcscd.comm), so only one daemon
# can serve: when another one already listens there, or pcscd cannot run
# here, the command runs without the variable and the card tests skip,
# saying why. The daemon is stopped when the command ends, also when it
# fails or is interrupted. Usage: scripts/with-pcscd.sh COMMAND [ARGUMENTS...]
set -euo pipefail

driver=/usr/lib/pcsc/drivers/serial/libifdvpcd.so
socket=/run/pcscd/pcscd.comm
dir="$(mktemp -d "${TMPDIR:-/tmp}/zq-pcscd.XXXXXX")"
pid=""
# shellcheck disable=SC2317 # called from the EXIT trap
cleanup() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Ports something already listens on (as scripts/fbserver.sh reads them).
listening() {
  local table local_addr state
  for table in /proc/net/tcp /proc/net/tcp6; do
    [[ -r "$table" ]] || continue
    while read -r _ local_addr _ state _; do
      [[ "$state" == 0A ]] && echo $((16#${local_addr##*:}))
    done < <(tail -n +2 "$table")
  done
  return 0
}

start() {
  if ! command -v pcscd >/dev/null 2>&1 || [[ ! -e "$driver" ]]; then
    echo "with-pcscd: pcscd or the vpcd driver is not installed; the ID-card tests skip" >&2
    return 1
  fi
  local other
  other="$(cat /run/pcscd/pcscd.pid 2>/dev/null || true)"
  if [[ -n "$other" ]] && kill -0 "$other" 2>/dev/null; then
    echo "with-pcscd: another smart-card daemon (pid $other) serves $socket; the ID-card tests skip" >&2
    return 1
  fi
  local busy port try
  busy=" $(listening | tr '\n' ' ') "
  for try in $(seq 1 50); do
    port=$((20000 + RANDOM % 12000))
    [[ "$busy" == *" $port "* || "$busy" == *" $((port + 1)) "* ]] || break
  done
  mkdir -p "$dir/reader.conf.d"
  printf 'FRIENDLYNAME "Virtual PCD"\nDEVICENAME   /dev/null:%d\nLIBPATH      %s\n' "$port" "$driver" \
    >"$dir/reader.conf.d/vpcd"
  pcscd --foreground --config "$dir/reader.conf.d" >"$dir/pcscd.log" 2>&1 &
  pid=$!
  for try in $(seq 1 100); do
    busy=" $(listening | tr '\n' ' ') "
    if [[ -S "$socket" && "$busy" == *" $port "* && "$busy" == *" $((port + 1)) "* ]]; then
      export ZQ_TEST_VPCD_PORT="$port"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "with-pcscd: pcscd did not start; the ID-card tests skip:" >&2
      sed 's/^/  /' "$dir/pcscd.log" >&2 || true
      pid=""
      return 1
    fi
    sleep 0.1
  done
  echo "with-pcscd: pcscd did not get ready; the ID-card tests skip" >&2
  return 1
}

start || unset ZQ_TEST_VPCD_PORT
status=0
"$@" || status=$?
exit "$status"

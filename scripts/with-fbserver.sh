#!/usr/bin/env bash
# Runs a command with a private Firebird server for the tests that need one:
# starts it with scripts/fbserver.sh in a temporary folder, exports its
# ZQ_TEST_FB_* variables, runs the command and stops the server, also when
# the command fails or is interrupted. Exits with the command's status.
# Usage: scripts/with-fbserver.sh COMMAND [ARGUMENTS...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"

fbdir="$(mktemp -d "${TMPDIR:-/tmp}/zq-fbserver.XXXXXX")"
# shellcheck disable=SC2317 # called from the EXIT trap
cleanup() {
  "$root/scripts/fbserver.sh" stop "$fbdir" || true
  rm -rf "$fbdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

"$root/scripts/fbserver.sh" start "$fbdir"
while IFS='=' read -r key value; do
  case "$key" in
    ZQ_TEST_FB_*) export "$key=$value" ;;
  esac
done <"$fbdir/server.env"

status=0
"$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Builds and starts a program of the suite: ./run.sh [kontiva2|varuna|tasuro|kestra] [program arguments...]
# Installs what is missing, builds Release into build/release and, on the
# first start, lets the program write its ini and create the demo databases
# (user DEMO, company "Demo OÜ") in the data folder ~/.local/share/zq/data, or
# the folder that the ini named by ZQ_INI gives. Interactive programs need a
# display.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)"
cd "$root"
program="kontiva2"
if [[ $# -gt 0 && "$1" != -* ]]; then
  program="$1"
  shift
fi
case "$program" in
  kontiva2 | varuna | tasuro | kestra) ;;
  *) echo "run.sh: unknown program '$program' (available: kontiva2, varuna, tasuro, kestra)" >&2; exit 2 ;;
esac

background=0
for arg in "$@"; do
  [[ "$arg" == "-BACKGROUND" ]] && background=1
done
platform="${QT_QPA_PLATFORM:-}"
if [[ $background -eq 0 ]]; then
  if [[ "$platform" == offscreen* || "$platform" == minimal* ||
        ( -z "$platform" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ) ]]; then
    cat >&2 <<MSG
run.sh: $program shows windows, but there is no display to show them on
(QT_QPA_PLATFORM=${platform:-unset}, DISPLAY=${DISPLAY:-unset}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY:-unset}).
To run headless:
  - command mode, no window:  ./run.sh $program -BACKGROUND -U:DEMO -C:${program^^}/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7
    (exit code 7; the password, if any, from ZQ_PASSWORD rather than -P:)
  - the windows on a virtual display:  xvfb-run ./run.sh $program
  - the tests, which drive the windows offscreen:  ./test.sh
MSG
    exit 2
  fi
fi

scripts/install-deps.sh
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" --target "$program" zqupdater

# The ini of a development installation: ~/.local/share/zq/zqini.ini unless
# ZQ_INI names another. The program writes it on its first start (embedded
# databases in "data" beside it) and makes the demo databases there.
if [[ -z "${ZQ_INI:-}" ]]; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/zq"
  mkdir -p "$data"
  export ZQ_INI="$data/zqini.ini"
fi
export ZQ_SCHEMA_DIR="${ZQ_SCHEMA_DIR:-$root/schema}"
exec "$build/apps/$program/$program" "$@"

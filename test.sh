#!/usr/bin/env bash
# Set-up, build and all tests: installs the packages, configures and builds
# the Debug tree in build/debug, starts a private Firebird server for the
# tests that need one, and runs ctest. Arguments go to ctest
# (e.g. ./test.sh -R Decimal). Exits with ctest's status.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)"
cd "$root"
build="$root/build/debug"
jobs="$(nproc)"

scripts/install-deps.sh

# Debug keeps assert() and Q_ASSERT active (no NDEBUG, no QT_NO_DEBUG).
# ZQ_UNITY_BUILD=ON|OFF in the environment switches the unity build of the
# tree (see cmake/ZqUnity.cmake); unset, the tree keeps what it had.
unity=()
if [[ -n "${ZQ_UNITY_BUILD:-}" ]]; then
  unity=(-DZQ_UNITY_BUILD="$ZQ_UNITY_BUILD")
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${unity[@]}"
cmake --build "$build" --parallel "$jobs"

status=0
scripts/with-fbserver.sh scripts/with-pcscd.sh ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600 "$@" || status=$?
exit "$status"

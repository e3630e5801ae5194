#!/usr/bin/env bash
# The whole test suite under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: installs the packages, configures and builds
# build/asan with g++ (-DZQ_SANITIZE=address,undefined), starts a private
# Firebird server as test.sh does (scripts/with-fbserver.sh) and runs ctest. Arguments go to ctest
# (e.g. scripts/sanitize.sh -R Evaluator). Exits with ctest's status; any
# sanitizer report fails its test.
#
# Our libraries are shared objects in this tree (ZQ_SHARED_LIBS): instrumented,
# each statically linked test program would be some hundred megabytes. The
# tree is a unity build (ZQ_UNITY_BUILD): each target's sources compile in
# batches, about a third less compile time than file by file (README, "Build
# time"); the files that cannot share a batch are in cmake/ZqUnity.cmake.
#
# Only leaks inside libfbclient's character-set converters (iconv) and ICU's collator caches are
# suppressed, in scripts/sanitizers/lsan.supp; nothing of ours is. ZQ_JOBS limits the build and test parallelism (default: nproc).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
cd "$root"
build="$root/build/asan"
jobs="${ZQ_JOBS:-$(nproc)}"

scripts/install-deps.sh

# The same options reach the test discovery at build time (gtest runs every
# test program once to list its tests) and the tests themselves. Options in
# the caller's ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS come last and win
# (e.g. LSAN_OPTIONS=print_suppressions=1, ASAN_OPTIONS=log_path=/tmp/asan).
supp="$root/scripts/sanitizers"
asan="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0"
lsan="suppressions=$supp/lsan.supp:print_suppressions=0"
ubsan="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export ASAN_OPTIONS="$asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="$lsan${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="$ubsan${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

start_s=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=g++ -DZQ_SANITIZE=address,undefined -DZQ_BUILD_BENCH=OFF -DZQ_SHARED_LIBS=ON \
  -DZQ_UNITY_BUILD=ON
cmake --build "$build" --parallel "$jobs"
built_s=$SECONDS

status=0
scripts/with-fbserver.sh ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 1200 "$@" || status=$?
echo "sanitize: build $((built_s - start_s)) s, tests $((SECONDS - built_s)) s"
exit "$status"

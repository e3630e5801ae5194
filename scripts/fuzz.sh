#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build/fuzz
# (-DZQ_FUZZ=ON: AddressSanitizer, UndefinedBehaviorSanitizer and coverage
# in every library) and runs each for the given number of seconds.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   default: 60 seconds, every target
#
# Each target starts from its seeds in fuzz/corpus/TARGET and keeps what it
# finds in build/fuzz/corpus/TARGET for the next run. A crash, a sanitizer
# report, a broken check, an input that takes longer than ZQ_FUZZ_TIMEOUT
# seconds (default 10) or more than 2 GB fails the run; the input is kept as
# build/fuzz/artifacts/TARGET/crash-* (or timeout-*, oom-*) and can be
# replayed with build/fuzz/fuzz/fuzz_TARGET FILE. With ZQ_FUZZ_KEEP_GOING=1
# every target runs its whole time and collects all the inputs it breaks on.
# ZQ_JOBS limits the build parallelism (default: nproc).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
cd "$root"
build="$root/build/fuzz"
jobs="${ZQ_JOBS:-$(nproc)}"
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS] [TARGET...]" >&2; exit 2; }
(($# > 0)) && shift
timeout_s="${ZQ_FUZZ_TIMEOUT:-10}"

# Installs clang and its libFuzzer runtime with the rest.
scripts/install-deps.sh

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DZQ_FUZZ=ON -DZQ_BUILD_TESTS=OFF -DZQ_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target zq_fuzz_targets

targets=("$@")
if ((${#targets[@]} == 0)); then
  for dir in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

# Leaks in third-party libraries are suppressed as in the sanitizer suite.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

keep_going=()
if [[ "${ZQ_FUZZ_KEEP_GOING:-0}" == 1 ]]; then
  keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi

failed=()
for target in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$target"
  [[ -x "$exe" && -d "$root/fuzz/corpus/$target" ]] || { echo "fuzz: no target $target" >&2; exit 2; }
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  # Optional per target: a dictionary of the format's tokens, and further
  # libFuzzer flags, one a line (e.g. -max_len for deeply nested inputs).
  extra=()
  [[ -f "$root/fuzz/dict/$target.dict" ]] && extra+=(-dict="$root/fuzz/dict/$target.dict")
  if [[ -f "$root/fuzz/flags/$target.flags" ]]; then
    while read -r flag; do
      [[ -z "$flag" || "$flag" == \#* ]] || extra+=("$flag")
    done <"$root/fuzz/flags/$target.flags"
  fi
  echo "fuzz: $target for ${seconds}s"
  found_before="$(find "$artifacts" -type f | wc -l)"
  status=0
  "$exe" -max_total_time="$seconds" -timeout="$timeout_s" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${extra[@]}" "${keep_going[@]}" "$corpus" "$root/fuzz/corpus/$target" \
    >"$build/$target.log" 2>&1 || status=$?
  tail -n 12 "$build/$target.log"
  if ((status != 0)) || (($(find "$artifacts" -type f | wc -l) > found_before)); then
    echo "fuzz: $target FAILED (status $status), inputs in $artifacts, log $build/$target.log" >&2
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"

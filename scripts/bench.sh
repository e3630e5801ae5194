#!/usr/bin/env bash
# Configures the Release build in build/release, builds the benchmarks and
# runs them one after another (never two at once: they would measure each
# other), each with its defaults.
#
#   scripts/bench.sh              every benchmark the build has
#   scripts/bench.sh NAME...      only these (bench_report, bench_db, ...)
#
# JOBS sets the build's parallel jobs (default 6). The exit code is 0 when
# every benchmark ran and checked its peer; a benchmark that fails (its own
# side or its peer's) makes it 1. Whether a goal was met each one prints
# itself.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"
jobs=${JOBS:-6}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}

# The peers some benchmarks compare against are Debian packages (the test
# set-up does not need them): bench_posting and bench_openitems run ledger
# and hledger.
peers=(ledger hledger)
missing=()
for pkg in "${peers[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
        echo "bench.sh: could not install ${missing[*]}; the benchmarks say which peer they skip" >&2
    fi
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

# The benchmarks this configuration has (bench_evaluator needs muparser).
mapfile -t known < <(cmake --build "$build" --target help | sed -n 's/^\(bench_[a-z0-9_]*\): .*/\1/p' |
    grep -v '_autogen' | sort -u)
if [ "${#known[@]}" -eq 0 ]; then
    echo "bench.sh: the build has no benchmarks" >&2
    exit 1
fi
if [ "$#" -gt 0 ]; then
    wanted=("$@")
    for name in "${wanted[@]}"; do
        if ! printf '%s\n' "${known[@]}" | grep -qx "$name"; then
            echo "bench.sh: no benchmark $name (there are: ${known[*]})" >&2
            exit 1
        fi
    done
else
    wanted=("${known[@]}")
fi

cmake --build "$build" -j "$jobs" --target "${wanted[@]}"

export QT_QPA_PLATFORM=offscreen
failed=()
for name in "${wanted[@]}"; do
    echo
    echo "=== $name"
    if ! "$build/bench/$name"; then
        failed+=("$name")
    fi
done

echo
if [ "${#failed[@]}" -gt 0 ]; then
    echo "bench.sh: failed: ${failed[*]}"
    exit 1
fi
echo "bench.sh: all ${#wanted[@]} benchmarks ran: ${wanted[*]}"

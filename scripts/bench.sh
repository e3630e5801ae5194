#!/usr/bin/env bash
# Configures the Release build in build/release, builds the benchmarks and
# runs them one after another (never two at once: they would measure each
# other), each with its defaults.
#
#   scripts/bench.sh                   every benchmark the build has
#   scripts/bench.sh NAME...           only these (bench_report, bench_db, ...)
#   scripts/bench.sh --quick [NAME...] each at a tenth of its size (the table
#                                      below), to check a change before the
#                                      full run; the same ratios are printed
#
# JOBS sets the build's parallel jobs (default 6). The exit code is 0 when
# every benchmark ran and checked its peer; a benchmark that fails (its own
# side or its peer's) makes it 1. Whether a goal was met each one prints
# itself.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/release"
jobs=${JOBS:-6}

# The quick run's arguments: a benchmark's name, then what it is run with
# (a tenth of its default size, the rounds as they are; the arguments are in
# the comment at the top of each benchmark). One line a benchmark, a comment
# after '#'; one not listed runs with its defaults, and the run says so.
quick_table() {
    cat <<'EOF'
bench_artikli_ajalugu   10000 3
bench_attachments       5
bench_breakdown         100000 3
bench_db                20000
bench_debts_report      100000
bench_depreciation      1000 1          # a hundredth, one round: the month's run is linear in the assets
bench_earve             200
bench_entry             1000
bench_entry_search      100000
bench_evaluator
bench_firststart        3               # rounds: it has no size
bench_general_ledger    50000 3
bench_item_import       5000
bench_intrastat         100000
bench_inventuur         5000
bench_laoaruanne        100000 100000
bench_ldok_pdf          100
bench_list              100000
bench_lookup            1000
bench_open_orders       2000
bench_openitems         100000
bench_partners          20000
bench_payments          1000 5 2000
bench_payroll_run       1000 3
bench_vacation_provisions 1000 3
bench_posting           200 5
bench_posting_functions 1000 3
bench_price_list        10000 3
bench_report            10000
bench_schema_open       20
bench_stockdoc          100
bench_stockdoc_window   100
bench_subledger_balances 100000 5
bench_textimport        100000 5
bench_trial_balance     100000 5
bench_tsd               200
bench_workunit_import   200             # persons: the sheet's rows are linear in them
EOF
}

quick=0
if [ "${1:-}" = "--quick" ]; then
    quick=1
    shift
fi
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

# The benchmarks this configuration has (bench_evaluator needs muparser); the
# benchmarks' shared libraries (bench_support*) are targets but no benchmarks.
mapfile -t known < <(cmake --build "$build" --target help | sed -n 's/^\(bench_[a-z0-9_]*\): .*/\1/p' |
    grep -v '_autogen' | grep -v '^bench_support' | sort -u)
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

# The arguments of a benchmark in the quick run, one a line; none when the
# table does not list it (it then runs with its defaults).
quick_args() {
    quick_table | awk -v name="$1" '$1 == name { for (i = 2; i <= NF && $i !~ /^#/; ++i) print $i; exit }'
}
quick_listed() {
    quick_table | awk -v name="$1" '$1 == name { found = 1 } END { exit !found }'
}

export QT_QPA_PLATFORM=offscreen
failed=()
started=$SECONDS
for name in "${wanted[@]}"; do
    args=()
    if [ "$quick" -eq 1 ]; then
        mapfile -t args < <(quick_args "$name")
        quick_listed "$name" || echo "bench.sh: $name has no quick arguments in the table; it runs with its defaults" >&2
    fi
    echo
    if [ "${#args[@]}" -gt 0 ]; then echo "=== $name ${args[*]}"; else echo "=== $name"; fi
    one=$SECONDS
    if ! "$build/bench/$name" "${args[@]}"; then
        failed+=("$name")
    fi
    echo "--- $name took $((SECONDS - one)) s"
done

echo
if [ "$quick" -eq 1 ]; then
    echo "bench.sh: the quick run took $((SECONDS - started)) s (the goal is under 600 s)"
fi
if [ "${#failed[@]}" -gt 0 ]; then
    echo "bench.sh: failed: ${failed[*]}"
    exit 1
fi
echo "bench.sh: all ${#wanted[@]} benchmarks ran: ${wanted[*]}"

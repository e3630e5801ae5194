#!/usr/bin/env bash
# Builds and runs the benchmarks.
#
#   scripts/bench.sh                   every benchmark the build has, at its
#                                      default size, in the Release tree
#                                      build/release (configured here)
#   scripts/bench.sh NAME...           only these (bench_report, bench_db, ...)
#   scripts/bench.sh --quick [NAME...] each at its quick size (the table
#                                      below), to check a change before the
#                                      full run; the same ratios are printed;
#                                      QUICK_SLOTS at once (default one per
#                                      two of the cores it may use)
#   scripts/bench.sh --smoke [NAME...] each at its smallest size, only to see
#                                      that it runs and its result checks
#                                      pass (CI runs this); not timed, so it
#                                      runs in the tree it is given (BUILD,
#                                      default build/debug, which it does
#                                      not configure), SMOKE_JOBS at once
#                                      (default twice the processors: they
#                                      mostly wait on the disk), each
#                                      stopped after SMOKE_TIMEOUT seconds
#                                      (default 900)
#
# The full run goes one benchmark after another. The quick run runs several
# at once, each pinned to cores of its own (QUICK_SLOTS, below), and prints
# each one's time and the load beside it; BENCH_TIMES names a file that
# then keeps those times (name, seconds, exit code, cores, load). JOBS sets the build's parallel jobs (default 6).
# A benchmark's exit code says whether its results checked out (its own side
# and its peer's); whether a speed goal was met each one prints, and a missed
# goal does not fail it. The script's exit code is 1 when any benchmark
# failed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-6}

# A benchmark's name, its quick arguments, '|', its smoke arguments (the
# arguments are in the comment at the top of each benchmark); a comment after
# '#'. Every benchmark has a line: the script refuses to run one that has
# none. The quick size is about a tenth of the default, chosen where a tenth
# would hide what the full size shows (a fixed cost spread over few rows, a
# growth that only shows with more rows). The smoke size is the smallest the
# benchmark takes, one round. bench_stockdoc and bench_open_orders take only
# their size.
size_table() {
    cat <<'EOF'
bench_annexes             100000 1              | 1000 1
bench_annexes_related     100000 3              | 1000 1
bench_artikli_ajalugu     10000 3               | 100 1
bench_asset_import        1000 3                | 10 1
bench_asset_report        10000 3               | 10 1
bench_attachments         5                     | 1
bench_breakdown           100000 3              | 1000 1
bench_commit_retaining    20 100000             | 3 1000   # entries, then postings of an import
bench_db                  20000                 | 100 1
bench_debts_report        100000 1              | 10000 1 # 10,000 partners at least
bench_depreciation        1000 1                | 10 1    # one round: the month's run is linear in the assets
bench_earve               200                   | 5
bench_earve_import        200 3                 | 5 1
bench_entry               10000 3               | 2 1     # the full size: at 1,000 rows the window's fixed cost weighs 3x more
bench_entry_search        100000                | 200 1
bench_evaluator           100000 5              | 1000 1
bench_firststart          1                     | 1       # rounds: it has no size
bench_general_ledger      50000 1               | 100 1
bench_intrastat           100000 1              | 30 1
bench_inventuur           5000                  | 2
bench_item_import         5000                  | 100
bench_items_list          10000 100000 3        | 1000 1000 1
bench_koondarve           200 5000              | 200 10  # notes of 200 partners at least, then the deals
bench_laoaruanne          100000 100000 1       | 100 1000 1
bench_ldok_import         500 5                 | 1 1
bench_ldok_pdf            100                   | 1
bench_ldok_search         10000 5               | 1000 1  # the documents of one March that need posting
bench_list                100000                | 100 1
bench_lookup              1000                  | 10 1    # the company's 200,000 partners are made at every size
bench_open_orders         2000                  | 1000    # orders of 1,000 partners at least
bench_openitems           100000                | 10000   # 10,000 partners at least
bench_partners            20000                 | 100 1
bench_pay_summary         10000 3               | 1 1
bench_payments            1000 5 2000           | 10 1 10
bench_payroll_run         1000 3                | 1 1
bench_posting             200 5                 | 1 1
bench_posting_functions   1000 2                | 10 1
bench_price_list          10000 3               | 1000 1
bench_report              10000                 | 100 1
bench_reskontra           20000                 | 2000    # 2,000 partners at least
bench_revaluation         20000 3               | 2000 1  # 2,000 sub-accounts at least
bench_schema_open         20 1                  | 1 1
bench_stock_sellers       20 2                  | 5 1     # on a Firebird server of its own (or the test server)
bench_stockdoc            1000                  | 1       # the default: at 100 documents the growth with the register does not show
bench_stockdoc_window     100                   | 1 1
bench_subledger_balances  100000 5              | 1000 1
bench_textimport          100000 5              | 100 1
bench_trial_balance       100000 3              | 2 1
bench_tsd                 200                   | 10
bench_txreport            20000 5               | 100 1
bench_vacation_provisions 1000 3                | 1 1
bench_vajaostutell        40000 1               | 1000 1
bench_workunit_import     200                   | 1       # persons: the sheet's rows are linear in them
EOF
}

# The quick run's longest benchmarks, the longest first (their times at the
# quick size, bench/README.md): the quick run starts them first, so that the
# benchmarks it runs at once end about together; the others follow in the
# table's order.
longest_first() {
    cat <<'EOF'
bench_intrastat
bench_firststart
bench_vajaostutell
bench_laoaruanne
bench_trial_balance
bench_posting_functions
bench_schema_open
bench_annexes_related
bench_commit_retaining
bench_pay_summary
bench_general_ledger
bench_debts_report
bench_annexes
EOF
}

mode=full
case "${1:-}" in
--quick)
    mode=quick
    shift
    ;;
--smoke)
    mode=smoke
    shift
    ;;
esac
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}

if [ "$mode" = smoke ]; then
    build=${BUILD:-$root/build/debug}
    build=$(cd "$build" 2>/dev/null && pwd) || {
        echo "bench.sh: no build tree ${BUILD:-$root/build/debug} (configure and build it first)" >&2
        exit 1
    }
else
    build="$root/build/release"
    # The peers some benchmarks compare against are Debian packages (the test
    # set-up does not need them): bench_posting and bench_openitems run ledger
    # and hledger. The smoke run does without them (the benchmarks say which
    # peer they skip).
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
fi

# The benchmarks this configuration has (bench_evaluator needs muparser); the
# benchmarks' shared libraries (bench_support*) are targets but no benchmarks.
mapfile -t known < <(cmake --build "$build" --target help | sed -n 's/^\(bench_[a-z0-9_]*\): .*/\1/p' |
    grep -v '_autogen' | grep -v '^bench_support' | sort -u)
if [ "${#known[@]}" -eq 0 ]; then
    echo "bench.sh: the build has no benchmarks (ZQ_BUILD_BENCH off?)" >&2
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

# The arguments of a benchmark for the mode, one a line: the quick ones
# before the '|', the smoke ones after it; none for the full run.
args_of() {
    size_table | awk -v name="$1" -v mode="$2" '
        $1 == name {
            line = $0
            sub(/#.*/, "", line)
            split(line, part, "|")
            n = split(mode == "smoke" ? part[2] : part[1], word, " ")
            for (i = (mode == "smoke" ? 1 : 2); i <= n; ++i) print word[i]
            exit
        }'
}
listed() {
    size_table | awk -v name="$1" '$1 == name { found = 1 } END { exit !found }'
}
unlisted=()
for name in "${wanted[@]}"; do
    listed "$name" || unlisted+=("$name")
done
if [ "${#unlisted[@]}" -gt 0 ]; then
    echo "bench.sh: no quick and smoke size for ${unlisted[*]}: add a line to the table in scripts/bench.sh" >&2
    exit 1
fi

cmake --build "$build" -j "$jobs" --target "${wanted[@]}" zq_make_schema_templates

export QT_QPA_PLATFORM=offscreen
failed=()
started=$SECONDS

# The run's scratch folder: the smoke run's benchmarks work in it, and every
# run keeps the schema templates there. Each benchmark's demo company is a
# copy of these templates (its first start copies them); made once here
# they spare every benchmark the 15 to 20 s of running the scripts
# (bench_firststart and bench_schema_open make their own, which they
# measure). When they cannot be made here, each benchmark makes them.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zq-bench-${mode}-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export ZQ_BENCH_TEMPLATES="$scratch/templates"
mkdir -p "$scratch/fblock" "$ZQ_BENCH_TEMPLATES"
one=$SECONDS
maker=$(find "$build/apps" -name zq_make_schema_templates -type f -perm -u+x | head -n 1)
# The templates the build made beside the programs are taken when they are
# of these scripts: the maker then leaves them and removes older ones.
[ -n "$maker" ] && cp "$(dirname "$maker")"/schema-templates/*.fdb "$ZQ_BENCH_TEMPLATES"/ 2>/dev/null || true
if [ -n "$maker" ] &&
    FIREBIRD_LOCK="$scratch/fblock" "$maker" "$ZQ_BENCH_TEMPLATES" "${ZQ_SCHEMA_DIR:-$root/schema}" "$scratch/templates.stamp" &&
    compgen -G "$ZQ_BENCH_TEMPLATES/*.fdb" >/dev/null; then
    echo "bench.sh: the demo company's templates made in $((SECONDS - one)) s"
else
    echo "bench.sh: no shared templates of the demo company: each benchmark makes its own" >&2
    unset ZQ_BENCH_TEMPLATES
fi

if [ "$mode" = smoke ]; then
    # Each benchmark in a folder of its own (some make their databases in
    # the current folder), its output kept and shown when it fails.
    parallel=${SMOKE_JOBS:-$((2 * $(nproc)))}
    run_smoke() {
        local name=$1 one=$SECONDS status=0
        local -a args
        mapfile -t args < <(args_of "$name" smoke)
        mkdir -p "$scratch/$name"
        # A benchmark that hangs fails instead of holding CI until its limit.
        (cd "$scratch/$name" && timeout "${SMOKE_TIMEOUT:-900}" "$build/bench/$name" "${args[@]}") \
            >"$scratch/$name.log" 2>&1 || status=$?
        echo "$status $((SECONDS - one))" >"$scratch/$name.rc"
    }
    running=0
    for name in "${wanted[@]}"; do
        if [ "$running" -ge "$parallel" ]; then
            wait -n || true
            running=$((running - 1))
        fi
        run_smoke "$name" &
        running=$((running + 1))
    done
    wait || true
    for name in "${wanted[@]}"; do
        read -r status took <"$scratch/$name.rc" || status=unknown
        mapfile -t args < <(args_of "$name" smoke)
        if [ "$status" = 0 ]; then
            echo "ok      $name ${args[*]} (${took} s)"
        else
            failed+=("$name")
            echo "FAILED  $name ${args[*]}: exit code $status (${took:-?} s); its output:"
            sed 's/^/    /' "$scratch/$name.log"
        fi
    done
    echo
    echo "bench.sh: the smoke run of ${#wanted[@]} benchmarks took $((SECONDS - started)) s, $parallel at once"
elif [ "$mode" = quick ]; then
    # Several benchmarks at once, each pinned to cores of its own (a slot):
    # a benchmark measures its side and its peer in one process, in rounds
    # that alternate, so its ratio holds beside a neighbour on other cores
    # (bench/README.md compares ratios run alone and run so). The cores are
    # the ones this script may use (taskset -c 0-7 scripts/bench.sh ...),
    # QUICK_SLOTS slots of them (default one per two cores). The longest
    # start first, so that the slots end together; each runs in a folder of
    # its own and its output shows when it ends.
    mapfile -t cores < <(grep '^Cpus_allowed_list:' /proc/self/status | cut -f2 | tr ',' '\n' |
        awk -F- '{ for (i = $1; i <= ($2 == "" ? $1 : $2); ++i) print i }')
    slots=${QUICK_SLOTS:-$((${#cores[@]} / 2))}
    [ "$slots" -ge 1 ] || slots=1
    [ "$slots" -le "${#cores[@]}" ] || slots=${#cores[@]}
    per_slot=$((${#cores[@]} / slots))
    [ "$slots" -le "${#wanted[@]}" ] || slots=${#wanted[@]}
    queue="$scratch/queue"
    {
        longest_first | while read -r name; do
            if printf '%s\n' "${wanted[@]}" | grep -qx "$name"; then echo "$name"; fi
        done
        printf '%s\n' "${wanted[@]}" | grep -vxF -f <(longest_first) || true
    } >"$queue"
    : >"$scratch/times"
    run_slot() {
        local slot_cores=$1 name status one load_before
        local -a args
        while :; do
            # The next name off the queue, under its lock (the inner script
            # takes the queue's path as its $1).
            # shellcheck disable=SC2016
            name=$(flock "$queue.lock" sh -c 'head -n 1 "$1"; sed -i 1d "$1"' sh "$queue")
            [ -n "$name" ] || break
            mapfile -t args < <(args_of "$name" quick)
            mkdir -p "$scratch/$name"
            read -r load_before _ </proc/loadavg
            one=$SECONDS
            status=0
            (cd "$scratch/$name" && taskset -c "$slot_cores" "$build/bench/$name" "${args[@]}") \
                >"$scratch/$name.log" 2>&1 || status=$?
            read -r load_after _ </proc/loadavg
            # Its databases are not needed after it (the slots' disk is shared).
            rm -rf "${scratch:?}/$name"
            # One benchmark's output whole, under the output's lock; the
            # inner script takes its values as arguments.
            # shellcheck disable=SC2016
            flock "$scratch/output.lock" sh -c '
                echo
                echo "=== $1 $2 (cores $3)"
                cat "$4"
                echo "--- $1 took $5 s (exit code $6, load $7 to $8)"
                echo "$1 $5 $6 $3 $7 $8" >>"$9"' sh \
                "$name" "${args[*]}" "$slot_cores" "$scratch/$name.log" "$((SECONDS - one))" "$status" \
                "$load_before" "$load_after" "$scratch/times"
        done
    }
    for ((slot = 0; slot < slots; ++slot)); do
        slot_cores=$(printf '%s\n' "${cores[@]:$((slot * per_slot)):per_slot}" | paste -sd,)
        run_slot "$slot_cores" &
    done
    wait
    echo
    echo "bench.sh: each benchmark's time, the longest first (seconds, exit code, cores, load at its start and end):"
    sort -k2,2nr "$scratch/times" | sed 's/^/    /'
    if [ -n "${BENCH_TIMES:-}" ]; then cp "$scratch/times" "$BENCH_TIMES"; fi
    while read -r name _ status _; do
        [ "$status" = 0 ] || failed+=("$name")
    done <"$scratch/times"
    for name in "${wanted[@]}"; do
        grep -q "^$name " "$scratch/times" || failed+=("$name")
    done
    echo "bench.sh: the quick run took $((SECONDS - started)) s, $slots benchmarks at once, each on $per_slot of the cores ${cores[*]} (the goal is under 600 s)"
else
    : >"$scratch/times"
    for name in "${wanted[@]}"; do
        echo
        echo "=== $name"
        read -r load_before _ </proc/loadavg
        one=$SECONDS
        status=0
        "$build/bench/$name" || status=$?
        [ "$status" = 0 ] || failed+=("$name")
        read -r load_after _ </proc/loadavg
        echo "--- $name took $((SECONDS - one)) s (load $load_before to $load_after)"
        echo "$name $((SECONDS - one)) $status - $load_before $load_after" >>"$scratch/times"
    done
    echo
    echo "bench.sh: each benchmark's time, the longest first (seconds, exit code, -, load at its start and end):"
    sort -k2,2nr "$scratch/times" | sed 's/^/    /'
    if [ -n "${BENCH_TIMES:-}" ]; then cp "$scratch/times" "$BENCH_TIMES"; fi
    echo "bench.sh: the full run took $((SECONDS - started)) s, one benchmark after another"
fi

if [ "${#failed[@]}" -gt 0 ]; then
    echo "bench.sh: failed: ${failed[*]}"
    exit 1
fi
echo "bench.sh: all ${#wanted[@]} benchmarks ran and checked their results: ${wanted[*]}"

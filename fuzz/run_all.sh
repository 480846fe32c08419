#!/bin/bash
# Runs each fuzz target for a number of seconds from its seed corpus and
# fails if any of them finds a crash, a sanitizer report, a leak, a timeout
# or an out-of-memory input.
#
# usage: fuzz/run_all.sh [SECONDS] [TARGET...]      (default: 60 s, every fuzz_* built)
# environment:
#   BUILD_DIR     the fuzz build (default: ../build-fuzz next to the tree)
#   FUZZ_JOBS     parallel fuzzing processes per target (default 1)
#   FUZZ_MAX_LEN  largest input tried, in bytes (default 65536)
# Seeds come from BUILD_DIR/fuzz/corpus/<target> (made by make_corpus.sh when
# missing); what the fuzzer adds goes to BUILD_DIR/fuzz/work/<target>, and
# crashing inputs to BUILD_DIR/fuzz/artifacts/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${BUILD_DIR:-$root/../build-fuzz}" && pwd) || exit 2
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-1}
max_len=${FUZZ_MAX_LEN:-65536}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for binary in "$build"/fuzz/fuzz_*; do
        [ -x "$binary" ] && targets+=("$(basename "$binary")")
    done
fi
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $build/fuzz; build them first" >&2
    exit 2
fi
if [ ! -d "$build/fuzz/corpus" ]; then
    "$here/make_corpus.sh" "$build" || exit 2
fi

failed=0
for target in "${targets[@]}"; do
    seeds=$build/fuzz/corpus/$target
    work=$build/fuzz/work/$target
    log=$build/fuzz/$target.log
    mkdir -p "$seeds" "$work" "$build/fuzz/artifacts"
    options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -max_len="$max_len"
             -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$target-")
    if [ "$jobs" -gt 1 ]; then
        options+=(-fork="$jobs" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
    fi
    echo "== $target: ${seconds} s, $jobs job(s), log $log"
    "$build/fuzz/$target" "${options[@]}" "$work" "$seeds" >"$log" 2>&1
    status=$?
    runs=$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{s += $2} END {print s + 0}')
    if [ "$runs" -eq 0 ]; then # fork mode reports its total on the last status line
        runs=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -E 's/^#([0-9]+).*/\1/')
    fi
    echo "   executions: ${runs:-?}, exit status $status"
    if [ "$status" -ne 0 ] || grep -qE '^(==[0-9]+==ERROR|SUMMARY: (Address|Undefined|Leak)Sanitizer)|runtime error:' "$log"; then
        echo "   FAILED: see $log and $build/fuzz/artifacts/$target-*"
        failed=1
    fi
done
exit $failed

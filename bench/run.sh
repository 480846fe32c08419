#!/usr/bin/env bash
# Builds the benchmarks when needed, runs them all and prints a table of the
# figures against their goals. Run by hand, not by CTest.
#
#   bench/run.sh                      everything: 30 start rounds, 1000 window cycles
#   PAIRS=10 CYCLES=200 bench/run.sh  a quicker look
#
# LANSUN_BENCH_BUILD  build directory (default: build-bench beside the source tree)
# PAIRS, ROUNDS, CYCLES, MICRO_REPS  sizes of the runs (30, 40, 1000, 5): PAIRS
#                     start rounds of the three programs, ROUNDS paint rounds
# NO_X=1              skip the runs under Xvfb
set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LANSUN_BENCH_BUILD:-$(dirname "$src")/build-bench}
pairs=${PAIRS:-30}
rounds=${ROUNDS:-40}
cycles=${CYCLES:-1000}
micro_reps=${MICRO_REPS:-5}
targets=(lansun_start_bench hand_written_window_bench bare_window_bench bench_launch lansun_paint_bench lansun_micro_bench lansun_cycle_bench)

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANSUN_BENCH=ON -DLANSUN_TEST_GROUPS=core >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" -j"$(nproc)" >/dev/null
bin=$build/bench
log=$bin/last-run
rm -rf "$log"
mkdir -p "$log"

# ---- an X server with a window manager, for the runs under X ---------------
xvfb_pid=""
wm_pid=""
wm_name="no window manager"
stop_x() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  wm_pid=""
  xvfb_pid=""
}
trap stop_x EXIT

start_x() {
  command -v Xvfb >/dev/null || return 1
  local numfile=$log/xvfb.display
  : >"$numfile"
  # Xvfb picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" 2>"$log/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $numfile ]] && break; sleep 0.05; done
  [[ -s $numfile ]] || { stop_x; return 1; }
  x_display=:$(head -n1 "$numfile")
  if command -v openbox >/dev/null; then
    DISPLAY=$x_display openbox >"$log/openbox.log" 2>&1 &
    wm_pid=$!
    wm_name=openbox
    # Ready once it has announced itself on the root window.
    for _ in $(seq 100); do
      if command -v xprop >/dev/null; then
        DISPLAY=$x_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      fi
      sleep 0.05
    done
  fi
}

result() { # file name
  awk -v k="$2" '$1 == "RESULT" && $2 == k { print $3 }' "$1"
}

# The program, the same window written directly with the toolkit's widgets,
# and a bare window as the toolkit's floor, started in turn.
start_runs() { # log file
  "$bin/bench_launch" "$pairs" 3 program "$bin/lansun_start_bench" hand "$bin/hand_written_window_bench" \
    bare "$bin/bare_window_bench" | tee "$1" | grep -v '^RESULT'
}

# ---- the runs ----------------------------------------------------------------
echo "== start to first paint, offscreen ($pairs rounds)"
QT_QPA_PLATFORM=offscreen start_runs "$log/start_offscreen.txt"

have_x=0
if [[ -z ${NO_X:-} ]] && start_x; then
  have_x=1
  echo "== start to first paint, Xvfb $x_display + $wm_name ($pairs rounds)"
  DISPLAY=$x_display QT_QPA_PLATFORM=xcb start_runs "$log/start_xvfb.txt"
  echo "== secondary windows, $cycles cycles each, Xvfb"
  DISPLAY=$x_display QT_QPA_PLATFORM=xcb "$bin/lansun_cycle_bench" "$cycles" 2>"$log/cycle_xvfb.err" \
    | tee "$log/cycle_xvfb.txt" | grep -v '^RESULT'
  stop_x
else
  echo "== (no Xvfb: the runs under X are left out)"
fi

echo "== the start window's paint, offscreen ($rounds rounds)"
QT_QPA_PLATFORM=offscreen "$bin/lansun_paint_bench" "$rounds" 2>"$log/paint.err" | tee "$log/paint.txt" | grep -v '^RESULT'

echo "== secondary windows, $cycles cycles each, offscreen"
QT_QPA_PLATFORM=offscreen "$bin/lansun_cycle_bench" "$cycles" 2>"$log/cycle_offscreen.err" \
  | tee "$log/cycle_offscreen.txt" | grep -v '^RESULT'

echo "== micro-benchmarks (medians of $micro_reps repetitions)"
"$bin/lansun_micro_bench" --benchmark_repetitions="$micro_reps" --benchmark_report_aggregates_only=true \
  --benchmark_out="$log/micro.json" --benchmark_out_format=json 2>"$log/micro.err" \
  | tee "$log/micro.txt" | grep -vE '_(mean|stddev|cv) '

# ---- the table ---------------------------------------------------------------
row() { # label measured goal-text compare(le|lt) limit
  local verdict=missed
  if [[ -n $2 ]] && awk -v a="$2" -v b="$5" -v op="$4" 'BEGIN { exit !(op == "le" ? a <= b : a < b) }'; then
    verdict=met
  fi
  [[ -z $2 ]] && verdict="not run"
  printf '%-58s %10s %9s   %s\n' "$1" "${2:--}" "$3" "$verdict"
}
reference() { # label measured
  printf '%-58s %10s %9s   %s\n' "$1" "${2:--}" "-" "reference"
}
start_rows() { # log file, where
  row "start to first paint / hand-written, $2" "$(result "$1" start_ratio_hand)" "<= 1.00" le 1.00
  row "peak RSS / hand-written, $2" "$(result "$1" rss_ratio_hand)" "<= 1.00" le 1.00
  reference "CPU time of the whole run / hand-written, $2" "$(result "$1" cpu_ratio_hand)"
  reference "start to first paint / bare window, $2" "$(result "$1" start_ratio_bare)"
  reference "peak RSS / bare window, $2" "$(result "$1" rss_ratio_bare)"
}

echo
echo "== summary ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-58s %10s %9s   %s\n' "figure" "measured" "goal" "verdict"
start_rows "$log/start_offscreen.txt" offscreen
((have_x)) && start_rows "$log/start_xvfb.txt" Xvfb+openbox
p=$log/paint.txt
row "poster first paint / libjpeg plain decode (RGB out)" "$(result "$p" first_ratio)" "<= 1.30" le 1.30
row "later full repaint / first paint" "$(result "$p" repaint_ratio)" "<= 0.10" le 0.10
c=$log/cycle_offscreen.txt
row "NoticeWindow RSS growth, $cycles cycles, offscreen (MiB)" "$(result "$c" notice_growth_mib)" "< 1" lt 1
row "ServiceWindow RSS growth, $cycles cycles, offscreen (MiB)" "$(result "$c" service_growth_mib)" "< 1" lt 1
if ((have_x)); then
  c=$log/cycle_xvfb.txt
  row "NoticeWindow RSS growth, $cycles cycles, Xvfb (MiB)" "$(result "$c" notice_growth_mib)" "< 1" lt 1
  row "ServiceWindow RSS growth, $cycles cycles, Xvfb (MiB)" "$(result "$c" service_growth_mib)" "< 1" lt 1
fi
echo "(logs in $log)"

#!/usr/bin/env bash
# Shows the program's start window beside the hand-written one: both under
# one Xvfb with openbox, one after the other, captured with ImageMagick.
# Writes the two captures, the pair side by side and a picture of where they
# differ, and prints how many pixels differ. Run by hand, not by CTest.
#
# LANSUN_BENCH_BUILD  build directory (default: build-bench beside the source tree)
set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${LANSUN_BENCH_BUILD:-$(dirname "$src")/build-bench}
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANSUN_BENCH=ON -DLANSUN_TEST_GROUPS=core >/dev/null
fi
cmake --build "$build" --target lansun hand_written_window_bench -j"$(nproc)" >/dev/null
out=$build/bench/look
mkdir -p "$out"

pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null || true
  done
}
trap stop_all EXIT

: >"$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $out/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$out/display")
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done

capture() { # png, program...
  local png=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name '^CF' | head -n1)
  sleep 1 # the frame settled and the window painted
  import -window "$id" "$png"
  kill "$pid" && wait "$pid" 2>/dev/null || true
}

capture "$out/program.png" env QT_QPA_PLATFORM=xcb "$build/bin/lansun"
capture "$out/hand_written.png" env QT_QPA_PLATFORM=xcb LANSUN_BENCH_STAY=1 "$build/bench/hand_written_window_bench"
convert "$out/program.png" "$out/hand_written.png" +append "$out/side_by_side.png"
differing=$(compare -metric AE "$out/program.png" "$out/hand_written.png" "$out/difference.png" 2>&1 || true)
# The two scale the poster from differently reduced decodes: many small differences.
clearly=$(compare -metric AE -fuzz 10% "$out/program.png" "$out/hand_written.png" null: 2>&1 || true)
echo "client areas: $(identify -format '%wx%h ' "$out/program.png" "$out/hand_written.png")"
echo "pixels that differ: $differing, by more than 10 %: $clearly (marked in $out/difference.png)"
echo "side by side: $out/side_by_side.png"

#!/usr/bin/env bash
# Installs what is needed, builds the program (only the program: scripts/test.sh
# builds the tests) and starts it. Without a display it runs under an X server
# of its own with openbox, saves a screenshot of the start window and closes it
# again; whatever it started is stopped on every way out.
set -euo pipefail
LANSUN_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$LANSUN_ROOT/scripts/deps.sh"
lansun_install_deps
build="$LANSUN_ROOT/build"
cmake -S "$LANSUN_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
cmake --build "$build" --target lansun -j"$(nproc)"
program="$build/bin/lansun"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

shot="${LANSUN_SCREENSHOT:-$build/start-window.png}"
work="$(mktemp -d)" # private (0700): the display number, the runtime dir, logs
app="" wm="" xvfb=""
stop_all() {
  # The program first, then the window manager, then the server.
  for pid in $app $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
fail() {
  echo "$1" >&2
  exit 1
}

# Xvfb picks a free display and writes its number, with a newline, once it is ready.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
xvfb=$!
number=""
for _ in $(seq 100); do
  read -r number <"$work/display" && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -n "$number" ] || fail "Xvfb did not report a display"
export DISPLAY=":$number"

mkdir -m 0700 "$work/home" "$work/runtime"
HOME="$work/home" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

XDG_RUNTIME_DIR="$work/runtime" "$program" &
app=$!
id=""
for _ in $(seq 100); do
  id=$(xdotool search --name '^CF' 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || fail "the start window did not appear"
# The start window with its frame: the client's place widened by the frame
# extents, which the window manager sets once it manages the window.
extents=""
for _ in $(seq 50); do
  extents=$(xprop -id "$id" -notype _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' || true)
  [ -n "$extents" ] && break
  sleep 0.1
done
sleep 1
read -r fl fr ft fb <<<"${extents//,/ }" || true
fl=${fl:-0}; fr=${fr:-0}; ft=${ft:-0}; fb=${fb:-0}
eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width:/{print "w="$2} /Height:/{print "h="$2}')"
import -window root -crop "$((w + fl + fr))x$((h + ft + fb))+$((x - fl))+$((y - ft))" +repage "$shot"
echo "Screenshot of the start window: $shot"
timeout 10 xdotool windowactivate --sync "$id" key Escape || kill "$app"
code=0
wait "$app" || code=$?
app=""
echo "The program ended with exit code $code."
exit "$code"

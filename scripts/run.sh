#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Without a
# display it runs under Xvfb with openbox, saves a screenshot of the start
# window and closes it again.
set -euo pipefail
LANSUN_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$LANSUN_ROOT/scripts/deps.sh"
lansun_install_deps
lansun_build "$LANSUN_ROOT/build"
program="$LANSUN_ROOT/build/bin/lansun"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

shot="${LANSUN_SCREENSHOT:-$LANSUN_ROOT/build/start-window.png}"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
sleep 0.5
"$program" &
app=$!
id=""
for _ in $(seq 100); do
  id=$(xdotool search --name '^CF' 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && break
  sleep 0.1
done
if [ -z "$id" ]; then
  echo "the start window did not appear" >&2
  exit 1
fi
sleep 1
# The start window with its frame: the client's place widened by the frame extents.
eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4} /Width:/{print "w="$2} /Height:/{print "h="$2}')"
read -r fl fr ft fb < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g') || true
fl=${fl:-0}; fr=${fr:-0}; ft=${ft:-0}; fb=${fb:-0}
import -window root -crop "$((w + fl + fr))x$((h + ft + fb))+$((x - fl))+$((y - ft))" +repage "$shot"
echo "Screenshot of the start window: $shot"
xdotool windowactivate --sync "$id" key Escape || kill "$app"
wait "$app" && echo "The program ended with exit code 0."

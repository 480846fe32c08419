#!/bin/sh
# Redraws the poster, the weapon picture and the program icon into
# resources/, then checks them. Every random choice is seeded, so a run on
# the same Python and Pillow gives the same bytes.
#   make_all.sh [PREVIEW_DIR]   PREVIEW_DIR: also save each icon image as a PNG there
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")
python=${PYTHON:-/usr/bin/python3}
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
"$python" poster.py "$out/poster.jpg"
"$python" weapon.py "$out/weapon.jpg"
"$python" icon.py "$out/program.ico" ${1:+"$1"}
"$python" check.py "$out"

#!/usr/bin/env bash
# Installs what is needed, builds the program and runs every test.
set -euo pipefail
LANSUN_ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$LANSUN_ROOT/scripts/deps.sh"
lansun_install_deps
lansun_build "$LANSUN_ROOT/build"
cd "$LANSUN_ROOT/build"
ctest --output-on-failure -j"$(nproc)"

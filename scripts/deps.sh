# Installs the Debian packages the build, the program and the tests need.
# Sourced by run.sh and test.sh; skips apt-get when everything is there.
lansun_install_deps() {
  local packages=(
    build-essential cmake pkg-config
    qt6-base-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libtomlplusplus-dev libxcb1-dev
    libgtest-dev libbenchmark-dev fonts-arphic-uming xdg-utils
    qt6-translations-l10n
    xvfb openbox xdotool x11-utils imagemagick python3 python3-pil
    "$@"
  )
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

lansun_build() {
  local dir="$1"; shift
  cmake -S "$LANSUN_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j"$(nproc)"
}

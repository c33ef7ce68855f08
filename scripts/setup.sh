#!/usr/bin/env bash
# Installs what Longhaul needs from Debian's packages, then configures and builds.
# Safe to run again: it skips the install when every package is present.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libbullet-dev libfreetype-dev fonts-noto-cjk fontconfig libfontconfig-dev
  libsqlite3-dev nlohmann-json3-dev libepoxy-dev libstb-dev libpng-dev libfmt-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

PRESET="${LONGHAUL_PRESET:-release}"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"

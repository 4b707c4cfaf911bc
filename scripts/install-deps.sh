#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need. Safe to run again.
set -euo pipefail

PACKAGES=(
  cmake ninja-build pkg-config g++ make
  libsdl2-dev libepoxy-dev libimgui-dev libopenal-dev libstb-dev
  librecast-dev libbullet-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev libnotify-dev libwebp-dev
  libtinygltf-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0 fonts-dejavu-core sqlite3
)
PACKAGES+=(nlohmann-json3-dev)
# `make assets` regenerates the committed models and only then needs Blender (its glTF exporter needs numpy).
if [ "${1:-}" = "--art" ]; then PACKAGES=(blender python3-numpy imagemagick); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

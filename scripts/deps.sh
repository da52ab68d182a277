#!/usr/bin/env bash
# Installs what building, running and testing need; silent and quick when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ make python3 clang-format
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 xvfb xauth
  doctest-dev nlohmann-json3-dev fonts-liberation fonts-wqy-microhei
  g++-aarch64-linux-gnu qemu-user qemu-system-x86 busybox-static
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
  libx11-dev libxtst-dev libpng-dev xserver-xorg-core xserver-xorg-video-dummy desktop-file-utils
  cage
  diffoscope-minimal
  lintian appstream man-db python3-yaml mmdebstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

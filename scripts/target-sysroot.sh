#!/usr/bin/env bash
# The libraries quenrick-calibrate links (SDL2, SDL2_ttf, fontconfig) for another architecture, for a
# cross build: their Debian development packages of that architecture, downloaded once into FOLDER and
# unpacked there. Nothing is installed: apt works on a package list of its own inside FOLDER, so the
# build machine's dpkg needs no foreign architecture.
#
# Usage: target-sysroot.sh ARCHITECTURE FOLDER     (e.g. arm64 build/linux-arm64-sysroot)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: target-sysroot.sh ARCHITECTURE FOLDER" >&2; exit 64; }
architecture=$1
folder=$(realpath -m "$2")
packages=(libsdl2-dev libsdl2-2.0-0 libsdl2-ttf-dev libsdl2-ttf-2.0-0 libfontconfig-dev libfontconfig1)

stamp="$folder/packages"
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ] && exit 0

rm -rf "$folder"
apt_state="$folder/apt"
mkdir -p "$apt_state"/{lists/partial,archives/partial} "$folder/debs" "$folder/root"
touch "$apt_state/status"
apt_options=(
  -o "APT::Architecture=$architecture" -o "APT::Architectures=$architecture"
  -o "Dir::State=$apt_state" -o "Dir::State::status=$apt_state/status" -o "Dir::Cache=$apt_state"
  -o APT::Sandbox::User=root -o Debug::NoLocking=1
)
apt-get "${apt_options[@]}" update -qq
(cd "$folder/debs" && apt-get "${apt_options[@]}" download -qq "${packages[@]}")
for package in "$folder"/debs/*.deb; do dpkg-deb -x "$package" "$folder/root"; done
rm -rf "$apt_state" "$folder/debs"
echo "${packages[*]}" > "$stamp"

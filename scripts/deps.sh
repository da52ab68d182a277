#!/usr/bin/env bash
# Installs what building, running and testing need, then checks that every program the build and the
# tests start is on the PATH; silent and quick when everything is there. `make` runs it before any build,
# so a program missing from a new machine stops the run at once, by name, instead of failing a test later.
set -euo pipefail

# Every Debian package the build and the tests need, installed without its recommendations.
packages=(
  cmake ninja-build g++ make python3 git clang-format
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  g++-aarch64-linux-gnu qemu-user
  wine wine64
  xvfb xauth xserver-xorg-core xserver-xorg-video-dummy cage xwayland util-linux udev
  qemu-system-x86 busybox-static apt dpkg binutils
  desktop-file-utils diffoscope-minimal lintian appstream man-db mmdebstrap
  # Headers and libraries (python3-yaml: the winget manifests' check).
  doctest-dev nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev libxtst-dev libpng-dev
  python3-yaml
  # Fonts, and fontconfig's system-wide cache: a program that the tests run as nobody, who has no home,
  # cannot write a cache of its own and says so.
  fonts-liberation fonts-wqy-microhei fontconfig
  # Mesa's GBM, EGL and software driver (kms_swrast), which SDL's kmsdrm backend loads on the console
  # test's virtual GPU.
  libgbm1 libegl-mesa0 libgl1-mesa-dri
)

# Every program the build and the tests start, and the package of the list above that brings it. A
# program that a listed program starts in turn is listed itself (cage starts Xwayland, which is only a
# recommendation of cage's).
programs=(
  "cmake cmake" "ctest cmake" "cpack cmake" "ninja ninja-build" "g++ g++" "make make" "python3 python3"
  "git git" "clang-format clang-format"
  "x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix" "i686-w64-mingw32-g++-posix g++-mingw-w64-i686-posix"
  "x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64" "x86_64-w64-mingw32-dlltool binutils-mingw-w64-x86-64"
  "i686-w64-mingw32-windres binutils-mingw-w64-i686" "i686-w64-mingw32-dlltool binutils-mingw-w64-i686"
  "aarch64-linux-gnu-g++ g++-aarch64-linux-gnu" "qemu-aarch64 qemu-user"
  "wine wine" "wineboot wine" "wineserver wine"
  "Xvfb xvfb" "xvfb-run xvfb" "xauth xauth" "Xorg xserver-xorg-core" "cage cage" "Xwayland xwayland"
  "runuser util-linux" "flock util-linux" "udevadm udev"
  "qemu-system-x86_64 qemu-system-x86" "busybox busybox-static" "apt-get apt" "dpkg-deb dpkg"
  "desktop-file-validate desktop-file-utils" "diffoscope diffoscope-minimal" "readelf binutils"
  "lintian lintian" "appstreamcli appstream" "man man-db" "mmdebstrap mmdebstrap"
)

# `make fuzz` only: clang with libFuzzer's runtime, and the coverage tools that measure its corpus.
if [ "${1-}" = fuzz ]; then
  packages+=(clang llvm libclang-rt-dev)
  programs+=("clang++ clang" "llvm-profdata llvm" "llvm-cov llvm")
fi

# A program whose package is not in the install list would be found only where someone installed it by hand.
unlisted=0
for entry in "${programs[@]}"; do
  if [[ " ${packages[*]} " != *" ${entry#* } "* ]]; then
    echo "deps.sh: the package ${entry#* } of the program ${entry%% *} is not in the list of packages" >&2
    unlisted=1
  fi
done
[ "$unlisted" -eq 0 ] || exit 1

mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '/ install ok installed$/ { print $1 }')
mapfile -t missing < <(comm -23 <(printf '%s\n' "${packages[@]}" | sort -u) <(printf '%s\n' "${installed[@]}" | sort -u))
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Programs in the administrators' folders count too: runuser lives in /usr/sbin, which a user's PATH may lack.
search_path="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
absent=0
for entry in "${programs[@]}"; do
  program=${entry%% *}
  if ! PATH=$search_path command -v "$program" >/dev/null; then
    echo "deps.sh: the program $program is not on the PATH; it comes with the Debian package ${entry#* }" >&2
    absent=1
  fi
done
exit "$absent"

#!/usr/bin/env bash
# `make deb`: the Debian packages of the Linux programs, amd64 and arm64, into build/deb/. The same
# commit gives the same bytes: file times from the commit's time (SOURCE_DATE_EPOCH, unless set
# already), and the modes CPack takes from the umask fixed by umask 022.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
umask 022

# Only this commit's packages: make dist publishes all that is here.
rm -rf build/deb
mkdir -p build/deb
# The arm64 libraries the calibration screen links, for the cross build.
scripts/target-sysroot.sh arm64 build/linux-arm64-sysroot
for preset in linux linux-arm64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target quenrick_packaged_programs
  rm -rf "build/$preset/packages"
  (cd "build/$preset" && cpack -G DEB >/dev/null)
  cp "build/$preset"/packages/*.deb build/deb/
done
for package in build/deb/*.deb; do
  echo "$package"
  dpkg-deb -c "$package"
done

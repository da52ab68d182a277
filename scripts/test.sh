#!/usr/bin/env bash
# Builds every configuration and runs every test in one ctest run; the Windows tests run under Wine
# on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# The folders' include graph runs one way: no cycle, nothing shipped depends on the tests, and the portable
# folders use no Win32. Every C++ source is formatted as .clang-format says.
python3 scripts/check-dependencies.py
scripts/check-format.sh

# The arm64 libraries the calibration screen links, for the cross build.
scripts/target-sysroot.sh arm64 build/linux-arm64-sysroot

presets=(native native-tsan windows windows-x86 linux linux-arm64)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

# What a user downloads, from the programs just built; the release tests check it.
"$root/scripts/dist.sh"

"$root/scripts/wine-prefix.sh"
trap '"$root/scripts/wine-stop.sh"' EXIT

# One test tree over the configurations that have tests, so that one summary closes the run.
printf 'subdirs("native" "native-tsan" "windows" "linux" "linux-arm64")\n' > build/CTestTestfile.cmake
cd build
# The Windows tests take turns on the one display (a resource lock); the others run beside them.
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure --parallel "$(nproc)" "$@"

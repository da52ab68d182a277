#!/usr/bin/env bash
# Builds every configuration through its workflow preset (CMakePresets.json: configure, build), then runs
# all their tests in one ctest run; the Windows tests run under Wine on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# The folders' include graph runs one way: no cycle, nothing shipped depends on the tests, and the portable
# folders use no Win32. Every C++ source is formatted as .clang-format says.
python3 scripts/check-dependencies.py
scripts/check-format.sh

# The arm64 libraries the calibration screen links, for the cross build.
scripts/target-sysroot.sh arm64 build/linux-arm64-sysroot

# What a user downloads, from the programs it builds; the Windows configuration's release tests check it.
scripts/dist.sh

scripts/wine-prefix.sh
trap '"$root/scripts/wine-stop.sh"' EXIT

# Each configuration configured and built through its workflow preset (CMakePresets.json).
for preset in native native-tsan windows windows-x86 linux linux-arm64; do
  cmake --workflow --preset "$preset"
done

# One test run over the configurations that have tests, so that the others' tests fill the cores while the
# Windows tests take turns on the one display (a resource lock), and one summary closes the run.
printf 'subdirs("native" "native-tsan" "windows" "linux" "linux-arm64")\n' > build/CTestTestfile.cmake
cd build
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure --parallel "$(nproc)"

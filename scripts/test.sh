#!/usr/bin/env bash
# Builds and tests every configuration through its workflow preset (CMakePresets.json: configure, build,
# test); the Windows tests run under Wine on a virtual display. A configuration that fails does not keep
# the others from running; the run ends by naming the ones that failed.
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

# Each configuration's tests run as many at once as the machine has cores; the Windows tests take turns
# on the one display (a resource lock), the others run beside them.
CTEST_PARALLEL_LEVEL=$(nproc) xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  failed=()
  for preset in native native-tsan windows windows-x86 linux linux-arm64; do
    cmake --workflow --preset "$preset" || failed+=("$preset")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}" >&2
    exit 1
  fi
  echo "Every configuration built and passed its tests."'

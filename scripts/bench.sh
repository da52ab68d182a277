#!/usr/bin/env bash
# Prints the benchmarks' figures: the Windows programs run under Wine on a virtual display, one at a
# time; then the Linux quenrick-cli on the real kernel, inside a virtual machine; then the Linux
# calibration screen on a virtual display of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/windows"
"$root/scripts/wine-prefix.sh" --keep
trap '"$root/scripts/wine-stop.sh"' EXIT
# Both under the one virtual display: a Wine server started without one would keep a desktop that no
# dialog can appear on. Wine's processes end before the display does.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/scripts/wine-exec.sh" "$2/tools/bench/exchange_cost.exe"
  "$1/scripts/wine-exec.sh" "$2/tools/bench/bench.exe" \
    "$2/programs/quenrick/Quenrick.exe" "$2/programs/quenrick/Quenrick-demo.exe" \
    "$2/tools/bench/minimal_dialog.exe" \
    "$2/programs/quenrick-cli/win32/quenrick-cli-demo.exe" "$2/tools/bench/minimal_console.exe"
  "$1/scripts/wine-stop.sh"' bench "$root" "$build"

# The machine's console carries the kernel's last words and the init's exit line besides the figures.
"$root/scripts/kernel-vm.sh" "$root/build/linux/kernel-vm" "$root/build/linux/tools/bench/kernel_bench" \
  "$root/build/linux/tools/bench/minimal_program" \
  "$root/build/linux/programs/quenrick-cli/linux/static/quenrick-cli" |
  grep -v -e '^\[ *[0-9.]*\]' -e '^quenrick-vm: '

"$root/scripts/kernel-vm.sh" "$root/build/linux/kernel-vm" "$root/build/linux/tools/bench/touch_bench" \
  "$root/build/linux/programs/quenrick-cli/linux/static/quenrick-cli" |
  grep -v -e '^\[ *[0-9.]*\]' -e '^quenrick-vm: '

"$root/build/linux/tools/bench/linux/calibrate_bench" \
  "$root/build/linux/programs/quenrick-calibrate/quenrick-calibrate-demo" \
  "$root/build/linux/tools/bench/linux/minimal_sdl_window"

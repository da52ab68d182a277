#!/usr/bin/env bash
# Prints the benchmarks' figures: the programs run under Wine on a virtual display, one at a time.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/windows"
"$root/scripts/wine-prefix.sh" --keep
trap '"$root/scripts/wine-stop.sh"' EXIT
"$root/scripts/wine-exec.sh" "$build/tools/bench/exchange_cost.exe"
xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/wine-exec.sh" "$build/tools/bench/bench.exe" \
  "$build/app/Quenrick.exe" "$build/app/Quenrick-demo.exe" "$build/tools/bench/minimal_dialog.exe"

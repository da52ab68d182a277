#!/usr/bin/env bash
# The demonstration: the demo tool for a person on $DISPLAY; without a display, a walkthrough on a
# virtual display that saves a screenshot of each stage and prints where.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/windows"
"$root/scripts/wine-prefix.sh" --keep

if [ -n "${DISPLAY:-}" ]; then
  echo "Hold the left mouse button down on each target until the next one appears."
  exec "$root/scripts/wine-exec.sh" "$build/programs/quenrick/Quenrick-demo.exe"
fi

mkdir -p "$build/screenshots"
cd "$build/screenshots"
trap '"$root/scripts/wine-stop.sh"' EXIT
echo "Walking through a calibration on a virtual display; screenshots:"
# Wine's processes end before the virtual display does, which they would otherwise complain about.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/scripts/wine-exec.sh" "$2/tools/walkthrough.exe" "$2/programs/quenrick/Quenrick-demo.exe"
  "$1/scripts/wine-stop.sh"' walkthrough "$root" "$build" |
  while read -r shot; do echo "  $build/screenshots/${shot%$'\r'}"; done

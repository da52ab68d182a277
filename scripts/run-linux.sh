#!/usr/bin/env bash
# The Linux demonstration: quenrick-calibrate-demo on the desktop for a person in front of it (Wayland or
# X11, as the program chooses); without a desktop, a walkthrough on a virtual display that saves a
# screenshot of each stage and prints where.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/linux"

if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then
  echo "Hold the left mouse button down on each target until the next one appears; Escape ends."
  echo "The check: $build/programs/quenrick-calibrate/quenrick-calibrate-demo --check"
  exec "$build/programs/quenrick-calibrate/quenrick-calibrate-demo" "$@"
fi

mkdir -p "$build/screenshots"
cd "$build/screenshots"
echo "No desktop here: walking through a calibration and a check on a virtual display; screenshots:"
"$build/tools/linux/linux_walkthrough" "$build/programs/quenrick-calibrate/quenrick-calibrate-demo" |
  while read -r shot; do echo "  $build/screenshots/$shot"; done

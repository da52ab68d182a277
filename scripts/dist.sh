#!/usr/bin/env bash
# Builds what a user downloads and puts it into dist/ (or the folder given): the Windows zip, the Linux
# packages of `make deb`, and SHA256SUMS. The same commit gives the same bytes: times come
# from the commit's date, not the clock.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
out=${1:-$root/dist}

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

for preset in windows windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target Quenrick quenrick-cli
done

# The Linux packages, made with the same SOURCE_DATE_EPOCH.
scripts/deb.sh >/dev/null
deb_args=()
for deb in build/deb/*.deb; do deb_args+=(--deb "$deb"); done

python3 scripts/package-release.py --out "$out" "${deb_args[@]}"

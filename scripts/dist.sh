#!/usr/bin/env bash
# Builds what a user downloads and puts it into dist/ (or the folder given): the Windows zip with its
# Scoop and winget manifests, the Linux packages of `make deb`, the static quenrick-cli of each Linux
# architecture in an archive of its own, and SHA256SUMS. The same commit gives the same bytes: times come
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

# The Linux packages, made with the same SOURCE_DATE_EPOCH, and the static quenrick-cli of each
# architecture for the other distributions.
scripts/deb.sh >/dev/null
linux_args=()
for deb in build/deb/*.deb; do linux_args+=(--deb "$deb"); done
for preset_architecture in linux:amd64 linux-arm64:arm64; do
  preset=${preset_architecture%:*}
  cmake --build --preset "$preset" --target quenrick-cli-static
  linux_args+=(--linux-cli "${preset_architecture#*:}"
    "build/$preset/programs/quenrick-cli/linux/static/quenrick-cli")
done

python3 scripts/package-release.py --out "$out" "${linux_args[@]}"

#!/usr/bin/env bash
# Builds the release of the current commit twice, as two machines would: two clones at different paths,
# each with its own build trees, the second in another time zone and with another umask, and no compiler
# cache. The two paths differ in length too: a build path that leaks into a program even as padding moves
# everything after it. The two SHA256SUMS, which cover every file of the release (the Windows zip and its
# manifests, both Debian packages, the static command line's archives), must be the same; they are
# printed side by side, and when they differ the differing files are compared with diffoscope. Then the
# amd64 package is installed in a clean Debian 12 root (clean-root-install.sh). Slow: two whole release
# builds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
if [ -n "$(git -C "$root" status --porcelain)" ]; then
  echo "check-release: uncommitted changes are not part of the check; it builds commit $commit"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quenrick-check-release.XXXXXX")
first=$work/first/quenrick
second=$work/second-machine/home/builder/src/quenrick-release
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1

build() {  # clone, log
  git clone --quiet --no-checkout "$root" "$1"
  git -C "$1" checkout --quiet "$commit"
  echo "check-release: building $commit in $1"
  if ! make -C "$1" dist >"$2" 2>&1; then
    tail -n 40 "$2"
    echo "check-release: the build in $1 failed; its log: $2"
    exit 1
  fi
}

start=$SECONDS
build "$first" "$work/first.log"
(umask 0027 && TZ=Asia/Shanghai build "$second" "$work/second.log")
echo "check-release: two builds in $((SECONDS - start)) s"

printf '%-78s | %s\n' "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"
paste -d '|' <(awk '{ printf "%-78s\n", $0 }' "$first/dist/SHA256SUMS") "$second/dist/SHA256SUMS" | sed 's/|/ | /'

if cmp -s "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"; then
  echo "check-release: the same bytes from both builds"
  # The amd64 package installed for real, as an administrator would, in a clean Debian 12 root.
  "$root/scripts/clean-root-install.sh" "$first"/dist/quenrick_*_amd64.deb
  rm -rf "$work"
  exit 0
fi
while read -r _ name; do
  diffoscope "$first/dist/$name" "$second/dist/$name" || true
done < <(diff "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS" | sed -n 's/^< //p')
echo "check-release: the builds differ; both are kept in $work"
exit 1

#!/usr/bin/env bash
# host-vm.sh's machine, started from a folder under /tmp whose path holds spaces and is reached through a
# symbolic link from outside /tmp, sees that folder and the file its command names through a link in
# /tmp, and not what lies beside them in this machine's /tmp.
#
# Usage: shared-paths-test.sh WORK_FOLDER SCRATCH_FOLDER (WORK_FOLDER as host-vm.sh takes it;
# SCRATCH_FOLDER, outside /tmp, gets the link)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ $# -eq 2 ] || { echo "usage: shared-paths-test.sh WORK_FOLDER SCRATCH_FOLDER" >&2; exit 64; }
work=$1
mkdir -p "$2"
private=$(mktemp -d "/tmp/quenrick host-vm.XXXXXX")
unseen=$(mktemp "/tmp/quenrick unseen.XXXXXX")
outside=$(mktemp -d "$2/shared-paths.XXXXXX")
trap 'rm -rf "$private" "$unseen" "$outside"' EXIT

mkdir "$private/checkout a" "$private/build b"
echo "the checkout" > "$private/checkout a/marker"
echo "the build" > "$private/build b/program"
touch "$private/not named"
ln -s "$private/checkout a" "$outside/checkout"
ln -s "build b" "$private/build"

cd "$outside/checkout"
"$root/scripts/host-vm.sh" "$work" -- /bin/bash -c '
  fail() { echo "in the machine: $*" >&2; exit 1; }
  [ "$(cat marker)" = "the checkout" ] ||
    fail "the working folder, reached through a link from outside /tmp, is not seen"
  [ "$(cat "$1")" = "the build" ] || fail "$1, named through a link in /tmp, is not seen"
  [ ! -e "/tmp/$2/not named" ] || fail "a file beside the folders the command needs is seen"
  [ ! -e "/tmp/$3" ] || fail "a file of the host'\''s /tmp that the command does not name is seen"
  echo "in the machine: the working folder and the file named seen, nothing else of /tmp"
' shared-paths "$private/build/program" "${private#/tmp/}" "${unseen#/tmp/}"

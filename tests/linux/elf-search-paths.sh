#!/usr/bin/env bash
# No ELF program under the folders given carries a library search path of its own (RPATH or RUNPATH).
# The project links its own libraries statically and the system's from where the loader looks anyway, so
# any such path is one the linker copied from the machine that built it: a build tree or a sysroot. On
# the user's machine the loader would search it before the system's folders, and whoever can create that
# path there chooses the libraries the program loads.
# Usage: elf-search-paths.sh FOLDER...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: elf-search-paths.sh FOLDER..." >&2; exit 64; }

programs=0
found=()
while IFS= read -r -d '' file; do
  head -c 4 "$file" | cmp -s - <(printf '\177ELF') || continue
  programs=$((programs + 1))
  paths=$(readelf --dynamic "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*: \[\(.*\)\]$/\1 \2/p')
  [ -z "$paths" ] || found+=("$file: $paths")
done < <(find "$@" -type f -perm -u+x -print0)

if [ ${#found[@]} -gt 0 ]; then
  printf 'elf-search-paths: %s\n' "${found[@]}" >&2
  exit 1
fi
[ "$programs" -gt 0 ] || { echo "elf-search-paths: no ELF program in $*" >&2; exit 1; }
echo "elf-search-paths: none in $programs ELF programs under $*"

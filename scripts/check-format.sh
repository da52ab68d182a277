#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any C++ source of the repository: the style of
# .clang-format holds for every file, not only the ones someone remembered to format.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -t sources < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
  -print | sort)
if ! findings=$(clang-format --dry-run --Werror "${sources[@]}" 2>&1); then
  echo "clang-format would change these files (run clang-format -i on them):" >&2
  grep -oE '^[^:]+\.(cpp|h):' <<<"$findings" | tr -d ':' | sort -u | sed 's/^/  /' >&2
  exit 1
fi

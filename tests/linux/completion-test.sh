#!/usr/bin/env bash
# The bash completion of both programs as bash runs it: each file registers its program's function, and
# each command line below (the word being completed last, possibly empty) is offered exactly the words
# given. quenrick-calibrate's display numbers come from a stand-in that lists two displays as the program
# does, found on PATH under the program's name.
# Usage: completion-test.sh COMPLETION_FOLDER
set -euo pipefail
completions=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/quenrick-calibrate" <<'LIST'
#!/bin/sh
[ "$1" = --list-displays ] || exit 64
echo "0: DUMMY0, 800 x 600 at (0, 0) (primary)"
echo "1: DUMMY1, 1024 x 768 at (800, 0)"
LIST
chmod +x "$scratch/quenrick-calibrate"

# command line | the words offered, in order
cases=(
  "quenrick-cli |list probe info reset touches touch-report --help --version"
  "quenrick-cli p|probe"
  "quenrick-cli --|--help --version"
  "quenrick-cli list |--trace"
  "quenrick-cli info |--trace --json"
  "quenrick-cli info --json |--trace"
  "quenrick-cli info --json --trace |"
  "quenrick-cli reset --trace |"
  "quenrick-cli --version |"
  "quenrick-cli t|touches touch-report"
  "quenrick-cli touch-report s.jsonl |--threshold --record"
  "quenrick-cli touch-report s.jsonl --record r.json |--threshold"
  "quenrick-cli touch-report s.jsonl --threshold jitter=1 |--threshold --record"
  "quenrick-cli touch-report s.jsonl --threshold j|jitter="
  "quenrick-cli touch-report s.jsonl --threshold |linearity_centre= linearity_edge= edge_band= jitter= contacts= ghosts= report_rate= dead_lines= id_changes="
  "quenrick-cli touches |--json --seconds"
  "quenrick-cli touches --seconds |"
  "quenrick-cli touches --seconds 30 |--json"
  "quenrick-cli touches --json --seconds 5 |"
  "quenrick-cli bogus |"
  "quenrick-calibrate |--display --check --json --list-displays --help --version"
  "quenrick-calibrate --l|--list-displays"
  "quenrick-calibrate --display |0 1"
  "quenrick-calibrate --check --display 1|1"
  "quenrick-calibrate --display 1 |--check"
  "quenrick-calibrate --check |--display --json"
  "quenrick-calibrate --check --json |--display"
)

failures=0
for case in "${cases[@]}"; do
  line=${case%%|*} expected=${case#*|}
  offered=$(PATH="$scratch:$PATH" bash --norc --noprofile -c '
    for file in "$1"/*; do source "$file"; done
    read -ra COMP_WORDS <<< "$2"
    [[ "$2" == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    function=$(complete -p "${COMP_WORDS[0]}" | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    [ -n "$function" ] || { echo "no completion registered"; exit; }
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"' completion "$completions" "$line")
  if [ "$offered" != "$expected" ]; then
    echo "completion-test: '$line' offers '$offered', not '$expected'" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "completion-test: ${#cases[@]} command lines as expected"

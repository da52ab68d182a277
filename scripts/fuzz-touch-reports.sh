#!/usr/bin/env bash
# Fuzzes the touch layout parser and the scan assembler with libFuzzer (clang) under AddressSanitizer and
# UndefinedBehaviorSanitizer, then measures the line coverage of their two files the corpus reaches.
# Usage: scripts/fuzz-touch-reports.sh [seconds, 60 by default]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
out=$root/build/fuzz/touch-reports
mkdir -p "$out/corpus"
sources=("$root/tests/fuzz/TouchReportFuzz.cpp" "$root/device/TouchLayout.cpp" "$root/device/TouchScans.cpp"
  "$root/device/HidItems.cpp" "$root/sim/FrameReportDescriptor.cpp" "$root/sim/TouchDigitizer.cpp")
includes=(-I"$root/device" -I"$root/sim")

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all "${includes[@]}" \
  "${sources[@]}" -o "$out/fuzz"
(cd "$out" && ./fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 corpus 2>&1 | tail -12)

# Coverage: the corpus replayed through a build with the counters of clang's source-based coverage.
clang++ -std=c++20 -O0 -fprofile-instr-generate -fcoverage-mapping -fsanitize=fuzzer "${includes[@]}" \
  "${sources[@]}" -o "$out/coverage"
(cd "$out" && LLVM_PROFILE_FILE=coverage.profraw ./coverage -runs=0 corpus >/dev/null 2>&1)
llvm-profdata merge -sparse "$out/coverage.profraw" -o "$out/coverage.profdata"
llvm-cov report "$out/coverage" -instr-profile="$out/coverage.profdata" "$root/device/TouchLayout.cpp" \
  "$root/device/TouchScans.cpp" "$root/device/HidItems.cpp"

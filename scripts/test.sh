#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, a short pass of the benchmarks and of
# the fuzz harnesses, then the sanitizer build.
# SKIRMISH_NO_SANITIZE=1 skips the second.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
for b in build/default/bench/*_bench; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done
# Each fuzz harness for a few seconds (skipped, with one line, without clang).
bash scripts/fuzz.sh

if [ "${SKIRMISH_NO_SANITIZE:-0}" != "1" ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "$jobs"
  ctest --preset debug -j "$jobs"
fi

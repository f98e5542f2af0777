#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the `fuzz` preset) and runs each one for a short time on a copy of
# its seed corpus. SKIRMISH_FUZZ_SECONDS sets the time per harness (default 5); arguments name the
# harnesses to run (default all: protected_value player_record preference_file asset_loader
# number_date). Without clang++-14 it says so in one line and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz: clang++-14 not found; fuzzing skipped"
  exit 0
fi
seconds="${SKIRMISH_FUZZ_SECONDS:-5}"
jobs="${SKIRMISH_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=()
  for src in fuzz/*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in "${names[@]}"; do
  mkdir -p "$work/$name"
  cp -r "fuzz/corpus/$name/." "$work/$name/" 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$OLDPWD/build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
      "$work/$name" 2>"$work/$name.log") || { tail -40 "$work/$name.log"; echo "fuzz: $name failed"; exit 1; }
done

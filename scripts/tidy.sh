#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the sources, on the compile commands of the
# default preset. Arguments: files to check (default: every .cpp under src/). Not part of CI.
# The report goes to stdout; the exit status is 1 when clang-tidy found something.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy not found"
  exit 2
fi
cmake --preset default >/dev/null
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files 'src/*.cpp')
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "${SKIRMISH_JOBS:-$(nproc)}" -n 4 "$tidy" -p build/default --quiet >"$out" 2>/dev/null || true
grep -E '^[^ ].*(warning|error):' "$out" | sort -u || true
if grep -qE '(warning|error):' "$out"; then exit 1; fi

#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target skirmish
exec build/default/src/app/skirmish "$@"

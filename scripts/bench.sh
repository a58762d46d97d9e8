#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and runs every benchmark under bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
for bench in build/release/bench/*; do
  if [ -x "$bench" ] && [ -f "$bench" ]; then
    echo "== $(basename "$bench")"
    "$bench" "$@"
  fi
done

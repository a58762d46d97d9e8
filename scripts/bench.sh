#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and runs every benchmark under bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The UI kit's frame-time benchmark draws into a real window: give it a virtual display when there is none.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
for bench in build/release/bench/*; do
  if [ -x "$bench" ] && [ -f "$bench" ]; then
    echo "== $(basename "$bench")"
    "${display[@]}" "$bench" "$@"
  fi
done

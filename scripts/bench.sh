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
# Every benchmark runs even when one fails; the command fails when any did.
failed=()
for bench in build/release/bench/*; do
  if [ -x "$bench" ] && [ -f "$bench" ]; then
    echo "== $(basename "$bench")"
    "${display[@]}" "$bench" "$@" || failed+=("$(basename "$bench")")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi

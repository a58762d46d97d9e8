#!/usr/bin/env bash
# Sets up what is missing, builds the development preset (AddressSanitizer and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --preset dev -j "$(nproc)" "$@"

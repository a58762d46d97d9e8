#!/usr/bin/env bash
# Sets up what is missing, builds the backend stand-in (release preset) and starts it: its own
# PostgreSQL cluster in the data folder, the SQL applied, demo users seeded, serving on
# 127.0.0.1:54321. Arguments go to the stand-in (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target corvane_backend
exec build/release/tools/backend/corvane_backend "$@"

#!/usr/bin/env bash
# Runs the test command while a second process keeps every core busy, to show that no test measures
# speed. `CORVANE_LOAD_RUNS` runs (default 3) in a row; `CORVANE_LOAD_CPUS=0,1` pins the tests and the
# load to those cores. Prints each run's wall time; stops at the first red run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! command -v stress-ng >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends stress-ng
fi

# Pinned runs keep those cores busy, one load worker a core, as a small machine that is busy.
pin=()
workers=0
if [ -n "${CORVANE_LOAD_CPUS:-}" ]; then
  pin=(taskset -c "$CORVANE_LOAD_CPUS")
  workers=$(taskset -c "$CORVANE_LOAD_CPUS" nproc)
fi
"${pin[@]}" stress-ng --cpu "$workers" --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null || true; wait "$stress_pid" 2>/dev/null || true' EXIT
for run in $(seq 1 "${CORVANE_LOAD_RUNS:-3}"); do
  start=$(date +%s)
  "${pin[@]}" bash scripts/test.sh "$@"
  echo "run $run passed in $(( $(date +%s) - start )) s under load $(cut -d' ' -f1-3 /proc/loadavg)"
done

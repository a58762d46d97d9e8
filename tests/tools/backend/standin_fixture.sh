#!/usr/bin/env bash
# Starts or stops the run's backend stand-in for CTest:
#   standin_fixture.sh start <corvane_backend> <folder>   fresh cluster, port 0, info in <folder>/info.json
#   standin_fixture.sh stop <folder>                      stops it; fails when the server's log shows a
#                                                         sanitizer report
set -euo pipefail
action=$1
if [ "$action" = start ]; then
  program=$2
  folder=$3
  if [ -f "$folder/pid" ] && kill -0 "$(cat "$folder/pid")" 2>/dev/null; then
    kill "$(cat "$folder/pid")" || true
    sleep 1
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  # Leak reports of a server stopped by a signal say nothing about the tests; errors still abort.
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" nohup "$program" --folder "$folder/data" --port 0 --fast \
    --no-demo --info-file "$folder/info.json" >"$folder/server.out" 2>"$folder/server.err" </dev/null &
  echo $! >"$folder/pid"
  for _ in $(seq 1 3000); do
    if [ -s "$folder/info.json" ]; then
      cat "$folder/server.out"
      exit 0
    fi
    if ! kill -0 "$(cat "$folder/pid")" 2>/dev/null; then
      cat "$folder/server.err" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "the stand-in did not start within five minutes" >&2
  cat "$folder/server.err" >&2
  exit 1
fi
if [ "$action" = stop ]; then
  folder=$2
  if [ -f "$folder/pid" ]; then
    pid=$(cat "$folder/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 300); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$folder/pid"
  fi
  if grep -qE "ERROR: AddressSanitizer|runtime error:" "$folder/server.err" 2>/dev/null; then
    cat "$folder/server.err" >&2
    exit 1
  fi
  exit 0
fi
echo "usage: standin_fixture.sh start <program> <folder> | stop <folder>" >&2
exit 2

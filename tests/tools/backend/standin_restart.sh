#!/usr/bin/env bash
# A stand-in killed with SIGKILL leaves its database server running; a new start on the same folder
# stops that server, says so, and serves again.
#   standin_restart.sh <corvane_backend> <folder>
set -euo pipefail
program=$1
folder=$2
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
}
trap cleanup EXIT
start() {
  rm -f "$folder/info.json"
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" "$program" --folder "$folder/data" --port 0 --fast --no-demo \
    --info-file "$folder/info.json" >"$folder/server.out" 2>"$folder/server.err" </dev/null &
  pid=$!
  for _ in $(seq 1 3000); do
    [ -s "$folder/info.json" ] && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the stand-in did not start:" >&2
      cat "$folder/server.err" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "the stand-in did not start within five minutes" >&2
  exit 1
}
rm -rf "$folder"
mkdir -p "$folder"
start
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
start
grep -q "Stopping the database server left running" "$folder/server.out" || {
  echo "the second start did not say it stopped the left server:" >&2
  cat "$folder/server.out" >&2
  exit 1
}
url=$(sed -n 's/.*"url": *"\([^"]*\)".*/\1/p' "$folder/info.json")
key=$(sed -n 's/.*"publishable_key": *"\([^"]*\)".*/\1/p' "$folder/info.json")
status=$(curl -s -o /dev/null -w '%{http_code}' -H "apikey: $key" -H 'Content-Type: application/json' \
  -d '{"email":"restart@corvane.test","password":"long-enough"}' "$url/auth/v1/signup")
[ "$status" = 200 ] || { echo "the restarted stand-in answered $status" >&2; exit 1; }
echo "restarted after SIGKILL"

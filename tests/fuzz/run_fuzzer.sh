#!/bin/sh
# run_fuzzer.sh <fuzzer> <seed folder> <work folder>
# Runs every seed, then new inputs for CORVANE_FUZZ_SECONDS seconds (3 unless set). New inputs go to
# a fresh work folder, never among the seeds; an input that fails is kept beside it as <work>-crash-….
set -eu
fuzzer=$1
seeds=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
exec "$fuzzer" -max_total_time="${CORVANE_FUZZ_SECONDS:-3}" -timeout=30 -rss_limit_mb=3072 \
    -artifact_prefix="$work-" "$work" "$seeds"

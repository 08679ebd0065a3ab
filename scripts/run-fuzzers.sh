#!/usr/bin/env bash
# Runs every fuzz target for a while, starting from its seeds and regression inputs.
# FUZZ_RUNS set: a fixed-seed run of that many inputs instead of a timed one; all targets
# together then stay within five times the given seconds (five minutes for CI's 60).
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
deadline=$((SECONDS + seconds * 5))
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 0
fi
for t in "${targets[@]}"; do
  name=$(basename "$t")
  name=${name#fuzz_}
  corpus=$(mktemp -d)
  dirs=("$corpus")
  [ -d "fuzz/corpus/$name" ] && dirs+=("fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && dirs+=("fuzz/regressions/$name")
  echo "== fuzzing $name for ${seconds}s"
  if [ -n "${FUZZ_RUNS:-}" ]; then
    # A fixed seed and a fixed number of runs make the same run every time (CI); the time
    # limit only guards a slow machine: each target gets what is left of the common budget.
    # A target whose inputs cost more names its own, smaller number in fuzz/NAME.runs.
    runs=$FUZZ_RUNS
    if [ -f "fuzz/$name.runs" ] && [ "$(cat "fuzz/$name.runs")" -lt "$runs" ]; then
      runs=$(cat "fuzz/$name.runs")
    fi
    left=$((deadline - SECONDS))
    [ "$left" -lt 1 ] && left=1
    "$t" -seed=1 -runs="$runs" -max_total_time="$left" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 "${dirs[@]}"
  else
    "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      "${dirs[@]}"
  fi
  rm -rf "$corpus"
done

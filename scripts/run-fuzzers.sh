#!/usr/bin/env bash
# Runs every fuzz target for a while, starting from its seeds and regression inputs.
# FUZZ_RUNS set: a fixed-seed run of that many inputs instead of a timed one.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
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
    # limit only guards a slow machine. A target whose input costs more (it draws whole
    # pictures) gets fewer runs, so that all of them stay within five minutes together.
    runs=$FUZZ_RUNS
    case "$name" in
      export_from_geo) runs=$((FUZZ_RUNS / 5)) ;;
    esac
    "$t" -seed=1 -runs="$runs" -max_total_time=$((seconds * 3)) -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 "${dirs[@]}"
  else
    "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      "${dirs[@]}"
  fi
  rm -rf "$corpus"
done

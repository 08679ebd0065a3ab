#!/usr/bin/env bash
# The benchmark program honours the format flags as Google Benchmark's own main does: with
# --benchmark_format=json its standard output is JSON alone (the per-object summary goes to
# standard error), and the console table keeps the summary on standard output.
set -euo pipefail
bench="$1"
filter='--benchmark_filter=^BM_(ChainMove|BaselineObjectChain)/1000$'
err=$(mktemp)
trap 'rm -f "$err"' EXIT
"$bench" "$filter" --benchmark_min_time=0.01 --benchmark_format=json 2>"$err" |
  python3 -m json.tool >/dev/null
grep -q '^chain(1000) / object graph' "$err"
"$bench" "$filter" --benchmark_min_time=0.01 --benchmark_format=csv 2>/dev/null |
  grep -q '^"BM_ChainMove/1000",'
"$bench" "$filter" --benchmark_min_time=0.01 2>/dev/null | grep -q '^chain(1000) / object graph'

#!/usr/bin/env bash
# Times `tabulo export` (CSV) of a generated 1,000,000-record table (1 in 20 records deleted) and of a
# 100,000-record table with memos side by side with the tools here that dump a DBF table to text
# (pgdbf, dbview, GDAL's ogr2ogr where installed), prints the ratios, and the export's peak memory at
# 1,000,000 and 10,000,000 records. Each time is the best of a few runs from a warm cache.
#
#     bench/cli/compare_export.sh [BUILD_DIR]   (default build/release; RECORDS, MEMO_RECORDS,
#                                               PEAK_RECORDS and RUNS change the sizes and runs)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build/release}" && pwd)"
tabulo="$build/src/tabulo"
records="${RECORDS:-1000000}"
memo_records="${MEMO_RECORDS:-100000}"
peak_records="${PEAK_RECORDS:-10000000}"
runs="${RUNS:-5}"
[ -x "$tabulo" ] || { echo "build $tabulo first (cmake --build $build --target tabulo)" >&2; exit 1; }
"$top/scripts/setup" bench

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
make_table() { /usr/bin/python3 "$top/bench/export/make_bench_table.py" "$@"; }
make_table "$work/BENCH.DBF" "$records"
make_table "$work/MEMOS.DBF" "$memo_records" memos
cd "$work"

# Best wall time in seconds of `runs` runs of the command, its output sent to the given file.
best_time() {
  local out="$1"
  shift
  local best=""
  for _ in $(seq "$runs"); do
    rm -f "$out" ogr.csv
    local start end seconds
    start=$(date +%s%N)
    "$@" >"$out"
    end=$(date +%s%N)
    seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
  done
  echo "$best"
}

status=0
compare() {
  local table="$1" memo="$2"
  cat "$table" "$memo" >/dev/null 2>&1 || true
  declare -A seconds
  local names=(tabulo)
  seconds[tabulo]=$(best_time out.csv "$tabulo" export "$table")
  if command -v pgdbf >/dev/null; then
    if [ -n "$memo" ]; then seconds[pgdbf]=$(best_time out.sql pgdbf -m "$memo" "$table")
    else seconds[pgdbf]=$(best_time out.sql pgdbf "$table"); fi
    names+=(pgdbf)
  fi
  if command -v dbview >/dev/null; then seconds[dbview]=$(best_time out.txt dbview -b -t "$table"); names+=(dbview); fi
  if command -v ogr2ogr >/dev/null; then seconds[ogr2ogr]=$(best_time out.txt ogr2ogr -f CSV ogr.csv "$table"); names+=(ogr2ogr); fi
  echo "$table: $(stat -c %s "$table") bytes${memo:+, memo file $(stat -c %s "$memo") bytes}; best of $runs runs"
  for name in "${names[@]}"; do printf "  %-8s %8s s\n" "$name" "${seconds[$name]}"; done
  for name in "${names[@]:1}"; do
    local ratio
    ratio=$(awk -v a="${seconds[tabulo]}" -v b="${seconds[$name]}" 'BEGIN { printf "%.2f", a / b }')
    local verdict=""
    if [ "$name" = pgdbf ] && [ -z "$memo" ]; then
      verdict=" (target 0.30) ok"
      awk -v r="$ratio" 'BEGIN { exit !(r <= 0.30) }' || { verdict=" (target 0.30) SLOWER"; status=1; }
    fi
    echo "  tabulo / $name = $ratio$verdict"
  done
}
compare BENCH.DBF ""
compare MEMOS.DBF MEMOS.DBT

# Peak memory must not grow with the table.
peak() { /usr/bin/time -f %M "$tabulo" export "$1" 2>&1 >/dev/null | tail -1; }
peak_small=$(peak BENCH.DBF)
rm -f BENCH.DBF MEMOS.DBF MEMOS.DBT out.*
make_table PEAK.DBF "$peak_records"
peak_large=$(peak PEAK.DBF)
echo "peak memory: $peak_small KB at $records records, $peak_large KB at $peak_records records"
exit $status

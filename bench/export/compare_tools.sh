#!/usr/bin/env bash
# Times Tabulo's delimited and text list exports of a generated 1,000,000-record table (about 120 MB,
# 1 in 20 records deleted) side by side with the other tools here that dump a DBF table to text
# (pgdbf, dbview, shapelib's dbfdump, GDAL's ogr2ogr where installed), and prints the ratios. Then the
# delimited export of a 100,000-record table with a memo in every record (about 150 MB of memo list)
# against pgdbf -m on the same files, and the export's peak memory with memos at 100,000 and
# 1,000,000 records.
# Each command writes its output into the same temporary folder; each is timed as its best of a few
# runs after the table has been read once, so all start from a warm cache.
#
#     bench/export/compare_tools.sh [BUILD_DIR]        (default build/release; RECORDS=n for another
#                                                       size, MEMO_RECORDS=n for the table with memos)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build/release}" && pwd)"
tool="$build/tests/export/export_file_tool"
records="${RECORDS:-1000000}"
memo_records="${MEMO_RECORDS:-100000}"
runs="${RUNS:-5}"
[ -x "$tool" ] || { echo "build $tool first (cmake --build $build --target export_file_tool)" >&2; exit 1; }
"$top/scripts/setup" bench

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$top/bench/export/make_bench_table.py" "$work/BENCH.DBF" "$records"
/usr/bin/python3 "$top/bench/export/make_bench_table.py" "$work/SMALL.DBF" $((records / 10))
cat "$work/BENCH.DBF" >/dev/null
cd "$work"

# Best wall time in seconds of `runs` runs of the command, its output sent to the given file. The
# outputs of the run before are removed first, untimed, so no run pays for freeing an older file.
best_time() {
  local out="$1" count="$2"
  shift 2
  local best=""
  for _ in $(seq "$count"); do
    rm -f "$out" BENCH.XDF BENCH.XTF MEMO.XDF MEMO.XMF ogr.csv
    sync
    local start end
    start=$(date +%s%N)
    "$@" >"$out"
    end=$(date +%s%N)
    local seconds
    seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
  done
  echo "$best"
}

declare -A seconds
seconds[tabulo_delimited]=$(best_time tabulo.out "$runs" "$tool" BENCH.DBF D , Y)
seconds[tabulo_text_list]=$(best_time tabulo.out "$runs" "$tool" BENCH.DBF T)
others=()
if command -v pgdbf >/dev/null; then seconds[pgdbf]=$(best_time pgdbf.sql "$runs" pgdbf BENCH.DBF); others+=(pgdbf); fi
if command -v dbview >/dev/null; then seconds[dbview]=$(best_time dbview.txt "$runs" dbview -b -t BENCH.DBF); others+=(dbview); fi
if command -v dbfdump >/dev/null; then seconds[dbfdump]=$(best_time dbfdump.txt 1 dbfdump BENCH.DBF); others+=(dbfdump); fi
if command -v ogr2ogr >/dev/null; then
  seconds[ogr2ogr]=$(best_time ogr.out 1 ogr2ogr -f CSV ogr.csv BENCH.DBF); others+=(ogr2ogr)
fi
[ ${#others[@]} -gt 0 ] || { echo "none of pgdbf, dbview, dbfdump, ogr2ogr is installed" >&2; exit 1; }

fastest=""
for name in "${others[@]}"; do
  if [ -z "$fastest" ] || awk -v a="${seconds[$name]}" -v b="${seconds[$fastest]}" 'BEGIN { exit !(a < b) }'; then
    fastest="$name"
  fi
done

# Peak memory of the export on the full table and on a tenth of it: it must not grow with the table.
peak() {
  /usr/bin/time -f %M -o "$work/peak" "$tool" "$1" D , Y >/dev/null || { echo "the export of $1 failed" >&2; exit 1; }
  tail -1 "$work/peak"
}
peak_full=$(peak BENCH.DBF)
peak_tenth=$(peak SMALL.DBF)

echo "table: $records records, $(stat -c %s BENCH.DBF) bytes; best of $runs runs"
for name in tabulo_delimited tabulo_text_list "${others[@]}"; do
  printf "  %-18s %8s s\n" "$name" "${seconds[$name]}"
done
status=0
for name in tabulo_delimited tabulo_text_list; do
  ratio=$(awk -v a="${seconds[$name]}" -v b="${seconds[$fastest]}" 'BEGIN { printf "%.2f", a / b }')
  verdict=ok
  awk -v r="$ratio" 'BEGIN { exit !(r <= 0.5) }' || { verdict="SLOWER THAN HALF"; status=1; }
  echo "  $name / $fastest = $ratio (limit 0.50) $verdict"
done
echo "  peak memory: $peak_full KB for $records records, $peak_tenth KB for $((records / 10))"

# With memos: every live record's memo is listed, read from a memo file of about 175 MB (the memo
# table of the maintenance benchmarks).
/usr/bin/python3 "$top/bench/cli/make_memo_table.py" "$work/MEMO.DBF" "$memo_records"
cat MEMO.DBF MEMO.DBT >/dev/null
memo_tabulo=$(best_time tabulo.out "$runs" "$tool" MEMO.DBF D , Y)
echo "table with memos: $memo_records records, $(stat -c %s MEMO.DBT) bytes of memo file, $(stat -c %s MEMO.XMF) bytes of memo list"
if command -v pgdbf >/dev/null; then
  memo_pgdbf=$(best_time pgdbf.sql "$runs" pgdbf -m MEMO.DBT MEMO.DBF)
  ratio=$(awk -v a="$memo_tabulo" -v b="$memo_pgdbf" 'BEGIN { printf "%.2f", a / b }')
  verdict=ok
  awk -v r="$ratio" 'BEGIN { exit !(r <= 0.5) }' || { verdict="SLOWER THAN HALF"; status=1; }
  printf "  %-18s %8s s\n  %-18s %8s s\n" tabulo_delimited "$memo_tabulo" "pgdbf -m" "$memo_pgdbf"
  echo "  tabulo_delimited / pgdbf -m = $ratio (limit 0.50) $verdict"
else
  printf "  %-18s %8s s (pgdbf not installed)\n" tabulo_delimited "$memo_tabulo"
fi
memo_peak_small=$(peak MEMO.DBF)
rm -f MEMO.* pgdbf.sql
/usr/bin/python3 "$top/bench/cli/make_memo_table.py" "$work/MEMO.DBF" $((memo_records * 10))
memo_peak_large=$(peak MEMO.DBF)
echo "  peak memory with memos: $memo_peak_small KB for $memo_records records, $memo_peak_large KB for $((memo_records * 10))"
exit $status

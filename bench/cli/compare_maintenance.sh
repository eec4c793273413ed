#!/usr/bin/env bash
# Times `tabulo check` against a plain read of the same files (cat), and `tabulo pack` against copying
# them in 1 MiB blocks with the copies synced to disk (dd conv=fsync, since pack syncs what it
# writes before it replaces the old files), on a generated 1,000,000-record table (1 in 20 records deleted) and on 100,000 records with
# a memo each; prints the ratios (goal: within 2x) and the commands' peak memory.
#
#     bench/cli/compare_maintenance.sh [BUILD_DIR]     (default build/release; RECORDS=n, MEMOS=n, RUNS=n)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
source "$top/bench/common.sh" "$@"
/usr/bin/python3 "$top/bench/export/make_bench_table.py" PLAIN.DBF "$records"
/usr/bin/python3 "$top/bench/cli/make_memo_table.py" MEMOS.DBF "$memos"

fresh() { rm -rf run && mkdir run && cp "$@" run/ && sync; }
copy_files() { for file in "$@"; do dd if="$file" of="copy/$file" bs=1M conv=fsync status=none; done; }

status=0
report() {
  local name="$1" ours="$2" base="$3" limit="$4"
  local r verdict=ok
  r=$(ratio "$ours" "$base")
  awk -v r="$r" -v l="$limit" 'BEGIN { exit !(r <= l) }' || { verdict="OVER THE LIMIT"; status=1; }
  printf "  %-26s %7s s  baseline %7s s  ratio %s (limit %s) %s\n" "$name" "$ours" "$base" "$r" "$limit" "$verdict"
}

for table in PLAIN MEMOS; do
  files=("$table.DBF")
  [ -f "$table.DBT" ] && files+=("$table.DBT")
  cat "${files[@]}" >/dev/null
  echo "$table: ${files[*]}, $(du -cb "${files[@]}" | tail -1 | cut -f1) bytes; best of $runs runs"
  check=$(best_time ":" "$tabulo" check "$table.DBF")
  read_files=$(best_time ":" cat "${files[@]}")
  report "check $table" "$check" "$read_files" 2
  pack=$(best_time "fresh ${files[*]}" "$tabulo" pack "run/$table.DBF")
  copy=$(best_time "rm -rf copy && mkdir copy && sync" copy_files "${files[@]}")
  report "pack $table" "$pack" "$copy" 2
  fresh "${files[@]}"
  echo "  peak memory: check $(peak "$tabulo" check "$table.DBF") KB, pack $(peak "$tabulo" pack "run/$table.DBF") KB"
done
exit $status

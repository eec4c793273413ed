# What the comparison scripts share; each sources it with its own arguments:
#     top="$(cd "$(dirname "$0")/../.." && pwd)"; source "$top/bench/common.sh" "$@"
# It sets `build` (the first argument, default build/release), `tabulo`, `runs` (RUNS, default 5),
# `records` (RECORDS, default 1,000,000) and `memos` (MEMOS, default 100,000), and moves into a
# temporary folder that is removed at exit.
build="$(cd "${1:-$top/build/release}" && pwd)"
tabulo="$build/src/tabulo"
records="${RECORDS:-1000000}"
memos="${MEMOS:-100000}"
runs="${RUNS:-5}"
[ -x "$tabulo" ] || { echo "build $tabulo first (cmake --build $build --target tabulo)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Best wall time in seconds of `runs` runs of COMMAND (its output dropped); PREPARE is evaluated,
# untimed, before each run.
#     best_time PREPARE COMMAND...
best_time() {
  local prepare="$1"
  shift
  local best=""
  for _ in $(seq "$runs"); do
    eval "$prepare"
    local start end seconds
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Peak resident memory in KB of COMMAND.
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

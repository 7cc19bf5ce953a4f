#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for a bounded time; fails on a crash.
# Each target's whole output goes to <build>/fuzz-logs/<target>.log and the
# console gets one summary line per target (runs, coverage, corpus); the log
# of a target that fails is printed whole. Every target runs, and the script
# fails when any of them did.
set -euo pipefail
build=$1
seconds=${2:-30}
shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz targets."
  exit 0
fi
logs="$build/fuzz-logs"
mkdir -p "$logs"
# Leaks inside system libraries are not ours to find (see the file).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# One line from a libFuzzer log: the runs of its closing "Done N runs" line,
# and the coverage, features and corpus of the last status line.
summary() {
  awk '
    / cov: / {
      for (i = 1; i < NF; i++) {
        if ($i == "cov:") cov = $(i + 1)
        if ($i == "ft:") ft = $(i + 1)
        if ($i == "corp:") corp = $(i + 1)
      }
    }
    /^stat::new_units_added:/ { added = $2 }
    /^Done [0-9]+ runs/ { runs = $2 }
    END {
      split(corp, c, "/")
      printf "%s runs, cov %s, ft %s, corpus %s inputs (%s), %s new\n",
             runs == "" ? "?" : runs, cov == "" ? "?" : cov, ft == "" ? "?" : ft,
             c[1] == "" ? "?" : c[1], c[2] == "" ? "?" : c[2], added == "" ? "?" : added
    }' "$1"
}

failed=()
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/${name#fuzz_}"
  dirs=("$corpus")
  [ -d "$seeds" ] && dirs+=("$seeds")
  log="$logs/$name.log"
  status=0
  "$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "${dirs[@]}" \
    >"$log" 2>&1 || status=$?
  echo "$name (${seconds}s): $(summary "$log")"
  if [ "$status" -ne 0 ]; then
    echo "== $name FAILED with status $status; its whole output ($log):"
    cat "$log"
    echo "== end of $name"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}"
  exit 1
fi

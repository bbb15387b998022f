#!/usr/bin/env bash
# Runs the host benchmark of the window procedure and writes its report:
# per case, the median time of one handled message (Google Benchmark), the
# instructions it takes (callgrind), split into the program's own and the
# simulated platform's, and the platform calls it makes.
#
#   tools/bench-host.sh BENCH_PROGRAM REPORT_FILE
set -eu

bench=$1
report=$2
work=$(dirname "$report")
repetitions=15
calls=10000

"$bench" --benchmark_repetitions=$repetitions --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/benchmark.json" --benchmark_out_format=json
"$bench" --platform-calls >"$work/platform-calls.txt"

median() {  # case -> median time per call in ns
  jq -r --arg name "$1" '.benchmarks[]
    | select(.run_name == $name and .aggregate_name == "median")
    | .real_time * ({"ns": 1, "us": 1000, "ms": 1000000}[.time_unit]) | . * 10 | round / 10' \
    "$work/benchmark.json"
}

# Instructions per call under RepeatCase: all, the program's own code
# (app/, panel/, readout/) and the benchmark's setting of the cursor; the
# rest is the simulated platform and the C library under it.
instructions() {  # case -> "all own harness"
  local out="$work/callgrind.$1"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*RepeatCase*' \
    "$bench" --repeat="$1:$calls" >/dev/null 2>&1
  callgrind_annotate --threshold=100 --auto=no "$out" | awk -v calls=$calls '
    function count(s) { gsub(",", "", s); return s + 0 }
    /PROGRAM TOTALS/ { all = count($1) }
    / (app|panel|readout)\// { own += count($1) }
    / bench\// { harness += count($1) }
    END { printf "%.0f %.0f %.0f\n", all / calls, own / calls, harness / calls }'
}

{
  echo "Host cost of one handled message through WndProc, inside the running program,"
  echo "with the simulated platform behind it (build/host-bench: g++ -O2)."
  echo
  echo "| case | median time per call | instructions per call | program's own | platform simulation | platform calls |"
  echo "|---|---:|---:|---:|---:|---|"
  while IFS=: read -r name platform_calls; do  # platform_calls as "1 GetCursorPos, ..."
    read -r all own harness <<<"$(instructions "$name")"
    printf '| %s | %s ns | %s | %s | %s | %s |\n' "$name" "$(median "$name")" \
      $((all - harness)) "$own" $((all - harness - own)) "$platform_calls"
  done <"$work/platform-calls.txt"
  echo
  echo "Median of $repetitions repetitions (the time includes the benchmark's own setting of the"
  echo "cursor, a few instructions); instructions counted by callgrind over $calls calls, without it."
  echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) CPUs, $(date -u +%Y-%m-%d)."
  echo "Made by: make bench-host"
} >"$report"
echo
cat "$report"

#!/usr/bin/env bash
# Runs the benchmark under Wine, zelvimo.exe against the least program with
# the same window, and writes its report.
#
#   tools/bench.sh WIN32_TREE REPORT_FILE
set -eu

here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: bench.sh WIN32_TREE REPORT_FILE" >&2; exit 2; }
tree=$(cd "$1" && pwd)
report=$2
mkdir -p "$(dirname "$report")"
work=$(cd "$(dirname "$report")" && pwd)

bash "$here/wine-run.sh" --root "$tree/wine" --screen 1024x768 "$tree/bench/wine/wine_bench.exe" \
  "$tree/zelvimo.exe" "$tree/bench/wine/minimal_window.exe" "$work/wine.md"

{
  echo "## Under Wine: zelvimo.exe against the least program with the same window"
  echo
  cat "$work/wine.md"
  echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) CPUs, $(date -u +%Y-%m-%d)."
  echo "Made by: make bench"
} >"$report"
echo
cat "$report"
echo
echo "bench: report written to $report"

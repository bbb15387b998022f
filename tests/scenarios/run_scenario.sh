#!/usr/bin/env bash
# One scenario on both platforms: the Windows recorder under Wine writes
# its record, and the host side runs the same scenario on the simulation
# and compares the two.
#
#   run_scenario.sh WINE_RUN WINE_ROOT SCREEN RECORDER HOST NAME OUT_DIR
set -u
[ $# -eq 7 ] || { echo "usage: run_scenario.sh WINE_RUN WINE_ROOT SCREEN RECORDER HOST NAME OUT_DIR" >&2; exit 2; }
wine_run=$1 root=$2 screen=$3 recorder=$4 host=$5 name=$6 out=$7
mkdir -p "$out"
record="$out/$name.wine.txt"
if ! "$wine_run" --root "$root" --screen "$screen" "$recorder" "$name" >"$record"; then
  echo "scenario $name: the Windows recorder failed; its record so far:"
  cat "$record"
  exit 1
fi
exec "$host" "$name" "$record"

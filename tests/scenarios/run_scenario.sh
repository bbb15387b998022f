#!/usr/bin/env bash
# One scenario on both platforms: the Windows recorder under Wine writes
# its record, and the host side runs the same scenario on the simulation
# and compares the two.
#
#   run_scenario.sh [--taskbar] WINE_RUN WINE_ROOT SCREEN TIME_LIMIT RECORDER HOST NAME OUT_DIR
#
# TIME_LIMIT goes to the Wine runner: seconds before it ends the recorder.
# With --taskbar the runner gives Wine's desktop its taskbar.
set -u
desktop=() kind=""
if [ "${1:-}" = --taskbar ]; then
  desktop=(--taskbar) kind=.taskbar
  shift
fi
[ $# -eq 8 ] || { echo "usage: run_scenario.sh [--taskbar] WINE_RUN WINE_ROOT SCREEN TIME_LIMIT RECORDER HOST NAME OUT_DIR" >&2; exit 2; }
wine_run=$1 root=$2 screen=$3 limit=$4 recorder=$5 host=$6 name=$7 out=$8
mkdir -p "$out"
record="$out/$name$kind.wine.txt"
if ! "$wine_run" --root "$root" "${desktop[@]}" --screen "$screen" --time-limit "$limit" "$recorder" "$name" >"$record"; then
  echo "scenario $name: the Windows recorder failed; its record so far:"
  cat "$record"
  exit 1
fi
exec "$host" "$name" "$record"

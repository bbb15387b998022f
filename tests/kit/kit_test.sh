#!/usr/bin/env bash
# The test kit as a user gets it, under Wine: made from this tree, unpacked,
# its runner started in a Wine run of its own, and the report the runner
# writes compared with the simulation (tools/kit-compare.sh).
#
#   kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [--as-windows V] [WINE_RUN_OPTION...]
#
# --as-windows sets the Windows version that Wine stands in for (winxp,
# win7, win10: Wine's names) in the run's prefix before the runner starts;
# it changes the version numbers the platform reports, not the look of its
# frames. The other options go to the Wine runner (--taskbar), so that one
# script serves every desktop the kit is tried on.
set -u
[ $# -ge 5 ] || { echo "usage: kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [--as-windows V] [OPTION...]" >&2; exit 2; }
wine_run=$1 root=$2 tree=$3 out=$4 limit=$5
shift 5
windows=""
if [ "${1:-}" = --as-windows ]; then
  windows=$2
  shift 2
fi
tools=$(cd "$(dirname "$0")/../../tools" && pwd)

rm -rf "$out"
mkdir -p "$out"
bash "$tools/kit.sh" "$tree" "$out" || exit 1
unzip -q "$out/zelvimo-1.0-win32-tests.zip" -d "$out/unpacked" || exit 1
runner_exe=$out/unpacked/run-tests.exe
command=("$runner_exe")
if [ -n "$windows" ]; then
  # The setting is Wine's own, in the run's copy of the prefix, which goes
  # with the run; Wine reads it when each process starts.
  command=(cmd /c "reg add HKCU\\Software\\Wine /v Version /d $windows /f >nul && Z:${runner_exe//\//\\}")
fi
"$wine_run" --root "$root" --screen 1024x768 --time-limit "$limit" "$@" "${command[@]}"
runner=$?
report=$out/unpacked/zelvimo-kit-report.txt
if [ ! -f "$report" ]; then
  echo "kit: the runner wrote no report; it ended with $runner"
  exit 1
fi
bash "$tools/kit-compare.sh" "$report" "$tree"
compared=$?
[ "$runner" -eq 0 ] || echo "kit: the runner ended with $runner"
[ "$runner" -eq 0 ] && [ "$compared" -eq 0 ]

#!/usr/bin/env bash
# The test kit as a user gets it, under Wine: made from this tree, unpacked,
# its runner started in a Wine run of its own, and the report the runner
# writes compared with the simulation (tools/kit-compare.sh).
#
#   kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [WINE_RUN_OPTION...]
#
# The options after TIME_LIMIT go to the Wine runner (--taskbar, a Windows
# version), so that one script serves every desktop the kit is tried on.
set -u
[ $# -ge 5 ] || { echo "usage: kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [OPTION...]" >&2; exit 2; }
wine_run=$1 root=$2 tree=$3 out=$4 limit=$5
shift 5
tools=$(cd "$(dirname "$0")/../../tools" && pwd)

rm -rf "$out"
mkdir -p "$out"
bash "$tools/kit.sh" "$tree" "$out" || exit 1
unzip -q "$out/zelvimo-1.0-win32-tests.zip" -d "$out/unpacked" || exit 1
"$wine_run" --root "$root" --screen 1024x768 --time-limit "$limit" "$@" "$out/unpacked/run-tests.exe"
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

#!/usr/bin/env bash
# The test kit as a user gets it, under Wine: made from this tree, unpacked,
# its runner started in a Wine run of its own, and the report the runner
# writes read as a returned one is (tools/kit-report.sh), its head naming
# the tree's commit.
#
#   kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [--parts NAMES]
#               [--strict] [--exit CODE] [--set KEY NAME DATA]... [--expect TEXT]...
#               [WINE_RUN_OPTION...]
#
# --parts and --strict go to the runner: the parts to run, by name,
# comma-separated (default all of them), and every n/a case a failure.
# --exit names the exit code that the runner and the reader must both end
# with (default 0, a run with no failure). Each --set writes a value into the registry of the
# run's own prefix before the runner starts, which the programs read when
# they start: Wine's Windows version (HKEY_CURRENT_USER\Software\Wine
# Version winxp; it changes the version numbers the platform reports, not
# the look of its frames) or a user's setting (HKEY_CURRENT_USER\Control
# Panel\Mouse SwapMouseButtons 1), each a string. Each --expect names a
# text that the report's head or verdicts must hold, so that a setting the
# runner did not see fails. The other options go to the Wine runner
# (--taskbar, --screen WxH in place of 1024x768), so that one script
# serves every desktop the kit is tried on.
set -u
[ $# -ge 5 ] || { echo "usage: kit_test.sh WINE_RUN WINE_ROOT WIN32_TREE OUT_DIR TIME_LIMIT [--parts NAMES] [--strict] [--exit CODE] [--set KEY NAME DATA]... [--expect TEXT]... [OPTION...]" >&2; exit 2; }
wine_run=$1 root=$2 tree=$3 out=$4 limit=$5
shift 5
selection=()
if [ "${1:-}" = --parts ]; then
  selection=(--parts "$2")
  shift 2
fi
if [ "${1:-}" = --strict ]; then
  selection+=(--strict)
  shift
fi
exit_code=0
if [ "${1:-}" = --exit ]; then
  exit_code=$2
  shift 2
fi
settings=()
while [ "${1:-}" = --set ]; do
  settings+=("[$2]" "\"$3\"=\"$4\"")
  shift 4
done
expected=()
while [ "${1:-}" = --expect ]; do
  expected+=("$2")
  shift 2
done
tools=$(cd "$(dirname "$0")/../../tools" && pwd)

rm -rf "$out"
mkdir -p "$out"
bash "$tools/kit.sh" "$tree" "$out" || exit 1
unzip -q "$out/zelvimo-1.0-win32-tests.zip" -d "$out/unpacked" || exit 1
runner_exe=$out/unpacked/run-tests.exe
command=("$runner_exe" "${selection[@]}")
if [ ${#settings[@]} -gt 0 ]; then
  printf '%s\r\n' REGEDIT4 "" "${settings[@]}" >"$out/settings.reg"
  command=(cmd /c "reg import Z:${out//\//\\}\\settings.reg >nul && Z:${runner_exe//\//\\} ${selection[*]}")
fi
"$wine_run" --root "$root" --screen 1024x768 --time-limit "$limit" "$@" "${command[@]}"
runner=$?
report=$out/unpacked/zelvimo-kit-report.txt
if [ ! -f "$report" ]; then
  echo "kit: the runner wrote no report; it ended with $runner"
  exit 1
fi
bash "$tools/kit-report.sh" -- "$report"
read=$?
seen=0
for text in "${expected[@]}"; do
  if ! tr -d '\r' <"$report" | sed -n '/^=== output of /q; p' | grep -qF -- "$text"; then
    echo "kit: the report's head and verdicts do not say \"$text\""
    seen=1
  fi
done
# The head's second line names the commit the kit was built from.
commit=$(git -C "$tools/.." rev-parse HEAD)
version=$(tr -d '\r' <"$report" | sed -n 2p)
if ! [[ $version =~ ^kit\ version\ [0-9a-f]{40}(\+changes)?$ ]] || [ "${version:12:40}" != "$commit" ]; then
  echo "kit: the report's second line, \"$version\", does not name the tree's commit $commit"
  seen=1
fi
[ "$runner" -eq "$exit_code" ] || echo "kit: the runner ended with $runner, not $exit_code"
[ "$read" -eq "$exit_code" ] || echo "kit: the reader ended with $read, not $exit_code"
[ "$runner" -eq "$exit_code" ] && [ "$read" -eq "$exit_code" ] && [ "$seen" -eq 0 ]

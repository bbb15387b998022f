#!/usr/bin/env bash
# Runs zelvimo.exe under Wine, in a prefix kept in its build tree.
#
#   run.sh build/win32/zelvimo.exe
#
# With a display that answers, the window shows there until it is closed.
# Without one, the program runs on a virtual screen; a screenshot of its
# window after the start is saved beside it and its path printed, and the
# program is closed again.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 1 ] || { echo "usage: run.sh zelvimo.exe" >&2; exit 2; }
exe=$1
[ -f "$exe" ] || { echo "run: $exe is not built (make win32)" >&2; exit 1; }
tree=$(cd "$(dirname "$exe")" && pwd)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: the window is on display $DISPLAY; closing it ends the program"
  exec bash "$here/wine-run.sh" --root "$tree/wine" --display "$exe"
fi

shot="$tree/screenshot.png"
helper="$tree/tools/shot/shot.exe"
[ -f "$helper" ] || { echo "run: $helper is not built (make win32)" >&2; exit 1; }
rm -f "$shot"
bash "$here/wine-run.sh" --root "$tree/wine" --screen 1024x768 "$helper" "$exe" "$shot"
echo "run: no display, so the program ran on a virtual 1024 x 768 screen and was closed again"
echo "run: screenshot of its window after the start: $shot"

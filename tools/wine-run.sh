#!/usr/bin/env bash
# Runs a Windows program under Wine on a display and in a prefix of its own,
# so that runs can go in parallel and leave nothing behind.
#
#   wine-run.sh [--root DIR] [--screen WxH | --display] program.exe [args...]
#
# DIR holds the prefix template, made once and copied for every run
# (default: build/wine beside this script). The program sees a Wine virtual
# desktop of WxH (default 1024x768) on an Xvfb of its own; with --display it
# shows its windows on the X display that $DISPLAY names instead, as any
# program there. Its output and exit code pass through.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root="$here/../build/wine"
screen=1024x768
own_display=yes
usage() {
  sed -n '2,/^set -u/{/^set -u/d;s/^# \{0,1\}//;p}' "$0"
}
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --root) root=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --display) own_display=no; shift ;;
    --) shift; break ;;
    -*) echo "wine-run: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--root DIR] [--screen WxH | --display] program.exe [args...]" >&2; exit 2; }
case "$screen" in
  [0-9]*x[0-9]*) ;;
  *) echo "wine-run: --screen takes WxH, not $screen" >&2; exit 2 ;;
esac

export WINEDEBUG=-all
export WINEARCH=win32
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$root"
root=$(cd "$root" && pwd)
template="$root/template"

# Makes the template prefix once per build tree; parallel runs wait for it.
make_template() {
  exec 9>"$root/template.lock"
  flock 9
  if [ ! -f "$template/.complete" ]; then
    rm -rf "$template"
    WINEPREFIX="$template" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$template" wineserver -w
    touch "$template/.complete"
  fi
  flock -u 9
  exec 9>&-
}

run=""
xvfb_pid=""
cleanup() {
  if [ -n "$run" ]; then
    WINEPREFIX="$run/prefix" wineserver -k >/dev/null 2>&1
    WINEPREFIX="$run/prefix" wineserver -w >/dev/null 2>&1
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$run" ] && rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

make_template
run=$(mktemp -d "$root/run.XXXXXX")
# The system files are shared by hard links; only the registry, which the
# run changes, is copied.
cp -al "$template" "$run/prefix"
for hive in "$run"/prefix/*.reg; do
  cp --remove-destination "$template/$(basename "$hive")" "$hive"
done
# Wine's own Marlett draws the caption buttons, which are letters without
# it. Only that font: Wine's other fonts would replace the GUI font's
# metrics with wider ones.
marlett=/usr/share/wine/fonts/marlett.ttf
[ -f "$marlett" ] && cp "$marlett" "$run/prefix/drive_c/windows/Fonts/"

# A virtual desktop on an Xvfb of the run's own gives the program a real
# screen size and drawn frames.
start_own_display() {
  cat >>"$run/prefix/user.reg" <<REG

[Software\\\\Wine\\\\Explorer]
"Desktop"="Default"

[Software\\\\Wine\\\\Explorer\\\\Desktops]
"Default"="$screen"
REG

  # -displayfd hands back a display number nobody else holds.
  Xvfb -displayfd 8 -screen 0 "${screen}x24" -nolisten tcp -noreset 8>"$run/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    grep -q '[0-9]' "$run/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "wine-run: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
  display=$(tr -dc '0-9' <"$run/display")
  [ -n "$display" ] || { echo "wine-run: Xvfb gave no display" >&2; exit 1; }
  export DISPLAY=":$display"
}

if [ "$own_display" = yes ]; then
  start_own_display
else
  [ -n "${DISPLAY:-}" ] || { echo "wine-run: --display needs DISPLAY" >&2; exit 2; }
fi

export WINEPREFIX="$run/prefix"
program=$1
shift
wine "$program" "$@"
status=$?
exit $status

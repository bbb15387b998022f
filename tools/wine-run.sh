#!/usr/bin/env bash
# Runs a Windows program under Wine on a display and in a prefix of its own,
# so that runs can go in parallel and leave nothing behind.
#
#   wine-run.sh [--root DIR] [--screen WxH [--taskbar] | --display]
#               [--time-limit S] program.exe [args...]
#
# DIR holds the prefix template, made once and copied for every run
# (default: build/wine beside this script). The program sees a Wine virtual
# desktop of WxH (default 1024x768) on an Xvfb of its own; with --taskbar
# that desktop has Wine's taskbar along its bottom edge, as Windows always
# has (Wine 8 takes the bar off the work area, Wine 10 does not). With
# --display it shows its windows on the X display that $DISPLAY names
# instead, as any program there. Its output and exit code pass through.
# With --time-limit, a program still running after S seconds is ended and
# the run exits 124.
#
# A run owns its display, its copy of the prefix and its processes. The
# processes live in a PID namespace of the run's own, so every one of them,
# whatever session or environment it has taken, ends with the run. Where
# the kernel refuses the namespace (the runner says so on standard error),
# they are found instead as those that carry the copy's path in WINEPREFIX
# or stand in the session the program was started in, which a process that
# leaves both escapes. When the run ends, however it ends, all of them are
# ended before the copy is removed, so that none keeps the caller's output
# open; nobody else's processes are touched. If the runner itself is killed
# outright, the namespace and the display still go with it.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root="$here/../build/wine"
screen=1024x768
own_display=yes
taskbar=no
time_limit=""
usage() {
  sed -n '2,/^set -u/{/^set -u/d;s/^# \{0,1\}//;p}' "$0"
}
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --root) root=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --taskbar) taskbar=yes; shift ;;
    --display) own_display=no; shift ;;
    --time-limit) time_limit=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "wine-run: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--root DIR] [--screen WxH [--taskbar] | --display] [--time-limit S] program.exe [args...]" >&2; exit 2; }
case "$screen" in
  [0-9]*x[0-9]*) ;;
  *) echo "wine-run: --screen takes WxH, not $screen" >&2; exit 2 ;;
esac
case "$time_limit" in
  ""|[1-9]|[1-9][0-9]*) ;;
  *) echo "wine-run: --time-limit takes whole seconds, not $time_limit" >&2; exit 2 ;;
esac
if [ "$taskbar" = yes ] && [ "$own_display" = no ]; then
  echo "wine-run: --taskbar belongs to the run's own desktop, not to --display" >&2
  exit 2
fi

export WINEDEBUG=-all
export WINEARCH=win32
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$root"
root=$(cd "$root" && pwd)
template="$root/template"

# The run's PID namespace, where the kernel gives one: a user namespace
# around it when the caller is not root, who alone may make one without,
# and in which the caller is root, as mount(8) wants. When the namespace's
# first process ends, the kernel ends every other one in it; --kill-child
# ends that first one when unshare goes, and unshare goes with this script
# even if it is killed outright.
#
# The first process is a shell that mounts the namespace's own /proc, made
# private first so that nothing of it reaches the caller's mounts (unshare's
# own --mount-proc makes the whole tree private, which fails where the root
# is no mount point, as in a chroot), and then waits for the command. The
# kernel spares a namespace's first process every signal it has no handler
# for, which a program there could not then be ended by; and TERM ends this
# shell, and so the namespace, at once.
first_process='mount --make-rprivate /proc && mount -t proc proc /proc || exit 125
trap "exit 143" TERM
"$@" <&0 & wait $!'
namespace=()
for user in "" --map-root-user; do
  candidate=(unshare ${user:+"$user"} --pid --fork --kill-child --mount --propagation unchanged
             bash -c "$first_process" wine-run)
  if "${candidate[@]}" true 2>/dev/null; then
    namespace=(setpriv --pdeathsig KILL "${candidate[@]}")
    break
  fi
done
[ ${#namespace[@]} -gt 0 ] ||
  echo "wine-run: unshare refused a PID namespace here, so a process of the run that leaves both its prefix and its session may outlive the run" >&2

# The processes of a prefix, where there is no namespace: those whose
# environment names it, and those in the given session (a Unix program
# started with an environment of its own carries no WINEPREFIX). Zombies
# hold nothing and are left to their reaper. WINEPREFIX is never exported
# here, so this script and the tools it runs are never among them.
processes_of() {
  local prefix=$1 session=$2
  {
    grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
    [ -n "$session" ] && ps -e -o pid=,sid=,stat= | awk -v s="$session" '$2 == s && $3 !~ /^Z/ { print $1 }'
  } | sort -un
}

# Ends every process of a prefix, whatever state its wineserver is in: the
# server first, which ends the Windows processes it knows; then whatever is
# left, with a short grace before KILL. A process may start another while
# this goes on, so it looks again until none is left.
end_processes_of() {
  local prefix=$1 session=$2 pids
  WINEPREFIX="$prefix" timeout 10 wineserver -k >/dev/null 2>&1
  WINEPREFIX="$prefix" timeout 10 wineserver -w >/dev/null 2>&1
  for _ in 1 2 3 4 5; do
    pids=$(processes_of "$prefix" "$session")
    [ -z "$pids" ] && return 0
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null
    for _ in $(seq 1 20); do
      sleep 0.1
      pids=$(for p in $pids; do kill -0 "$p" 2>/dev/null && echo "$p"; done)
      [ -z "$pids" ] && break
    done
    # shellcheck disable=SC2086
    [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  done
  pids=$(processes_of "$prefix" "$session")
  [ -z "$pids" ] || echo "wine-run: processes $pids of $prefix would not end" >&2
}

# Gives a process that was asked to end five seconds to do so, then KILLs
# it. tail looks at the process every hundredth of a second: at its default
# of once a second, every run would outlast its program by up to a second.
await_end() {
  timeout 5 tail -s 0.01 --pid="$1" -f /dev/null 2>/dev/null || kill -KILL "$1" 2>/dev/null
}

# What start_in_prefix started: the prefix, the process to wait for while
# it runs (empty once waited for) and, without the namespace, the session.
live_prefix=""
started=""
session=""

# Starts a command in the given prefix, in the background so that a signal
# to this script is handled at once. Without the namespace the command
# starts a session of its own, whose id is its own, since a background
# child is no group leader and setsid need not fork. Standard input is
# passed on by name: a background command would get /dev/null.
start_in_prefix() {
  live_prefix=$1
  shift
  if [ ${#namespace[@]} -gt 0 ]; then
    WINEPREFIX="$live_prefix" "${namespace[@]}" "$@" <&0 &
  else
    WINEPREFIX="$live_prefix" setsid "$@" <&0 &
  fi
  started=$!
  session=$started
}

# Waits for what start_in_prefix started; its status is the command's.
wait_in_prefix() {
  wait "$started"
  local status=$?
  started=""
  return $status
}

# Ends what start_in_prefix started, and everything that started in turn.
# In the namespace the first process is ended, and the kernel ends the rest
# before unshare returns; once unshare was waited for, nothing of it is
# left, and its id may already be someone else's. (unshare itself takes no
# TERM, and its complaint about a child ended by KILL would reach the
# caller's output.)
end_in_prefix() {
  if [ ${#namespace[@]} -gt 0 ]; then
    if [ -n "$started" ]; then
      local first
      first=$(pgrep -P "$started")
      if [ -n "$first" ]; then
        kill -TERM "$first" 2>/dev/null
        await_end "$first"
      else
        kill -KILL "$started" 2>/dev/null
      fi
      wait "$started" 2>/dev/null
    fi
  else
    end_processes_of "$live_prefix" "$session"
  fi
  live_prefix=""
  started=""
}

# Makes the template prefix once per build tree; parallel runs wait for it.
# The server is waited for inside the run, so that it writes the registry
# out before the run ends.
make_template() {
  exec 9>"$root/template.lock"
  flock 9
  if [ ! -f "$template/.complete" ]; then
    rm -rf "$template"
    start_in_prefix "$template" sh -c 'wineboot -i; timeout 120 wineserver -w' >/dev/null 2>&1 </dev/null
    wait_in_prefix
    end_in_prefix
    touch "$template/.complete"
  fi
  flock -u 9
  exec 9>&-
}

run=""
xvfb_pid=""
cleanup() {
  [ -n "$live_prefix" ] && end_in_prefix
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    await_end "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
  fi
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
# screen size and drawn frames; its shell, when asked for, the taskbar.
start_own_display() {
  cat >>"$run/prefix/user.reg" <<REG

[Software\\\\Wine\\\\Explorer]
"Desktop"="Default"

[Software\\\\Wine\\\\Explorer\\\\Desktops]
"Default"="$screen"
REG
  if [ "$taskbar" = yes ]; then
    cat >>"$run/prefix/user.reg" <<REG

[Software\\\\Wine\\\\Explorer\\\\Desktops\\\\Default]
"EnableShell"=dword:00000001
REG
  fi

  # -displayfd hands back a display number nobody else holds, written once
  # the display takes clients: read from a pipe, it is there the moment
  # Xvfb is ready, and the pipe ends empty if Xvfb ends first, so the read
  # waits on Xvfb alone, however slow a loaded machine makes it, within the
  # run's own limit if it has one. The display goes with this script even
  # if it is killed outright and cannot clean up.
  mkfifo "$run/display"
  setpriv --pdeathsig KILL Xvfb -displayfd 8 -screen 0 "${screen}x24" -nolisten tcp -noreset 8>"$run/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  display=""
  read -r ${time_limit:+-t "$time_limit"} display <"$run/display"
  case "$display" in
    [0-9]*) ;;
    *) echo "wine-run: Xvfb did not start" >&2; exit 1 ;;
  esac
  export DISPLAY=":$display"
}

if [ "$own_display" = yes ]; then
  start_own_display
else
  [ -n "${DISPLAY:-}" ] || { echo "wine-run: --display needs DISPLAY" >&2; exit 2; }
fi

program=$1
shift
limit=()
[ -n "$time_limit" ] && limit=(timeout -k 5 "$time_limit")
start_in_prefix "$run/prefix" "${limit[@]}" wine "$program" "$@"
SECONDS=0
wait_in_prefix
status=$?
if [ -n "$time_limit" ] && [ "$status" -eq 124 ] && [ "$SECONDS" -ge "$time_limit" ]; then
  echo "wine-run: $(basename "$program") still ran after $time_limit s and was ended" >&2
fi
exit $status

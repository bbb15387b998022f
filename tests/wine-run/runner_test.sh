#!/usr/bin/env bash
# The Wine runner's promises, one case per call, each with a program whose
# children outlive it (outliving_child.exe) or that outlives the run itself:
#
#   leftovers   run as ctest runs a test: the runner's output must close
#               within seconds, its exit code must pass through, and no
#               process of the run may remain
#   fallback    unshare refuses the namespace: the runner says so, still
#               passes the exit code and ends the Windows child; the Unix
#               child, which leaves the run's session and environment, is
#               out of its reach, which is why the namespace is needed
#   time_limit  a program past --time-limit is ended: 124, with its message
#   signal      TERM to the runner: it cleans up and returns 130
#   killed      KILL to the runner: no clean-up runs, yet its processes and
#               its display go with it
#
# Each case runs in a root of its own that shares the tree's template by
# hard links, so that what is left of this run alone can be seen.
#
#   runner_test.sh CASE wine-run.sh ROOT outliving_child.exe
set -u
[ $# -eq 4 ] || { echo "usage: runner_test.sh CASE wine-run.sh ROOT outliving_child.exe" >&2; exit 2; }
case=$1 runner=$2 root=$3 program=$4
limit=30
expected=42

# The tree's template, made first when the tree is new, so that making it
# does not count against any limit below.
bash "$runner" --root "$root" "$program" >/dev/null 2>&1
own_root=$(mktemp -d "$root/case.XXXXXX")
cp -al "$root/template" "$own_root/template"
# Digits only: the tag rides in the Unix child's sleep duration.
tag=$(printf '%d%05d' "$$" "$RANDOM")
log=$(mktemp)
status_file=$(mktemp)
fake_tools=$(mktemp -d)
trap 'rm -rf "$own_root" "$log" "$status_file" "$fake_tools"' EXIT

failed=0
fail() {
  echo "FAIL  $*"
  failed=1
}

# The processes still holding the case's prefixes or its tag.
leftovers() {
  {
    grep -lzF "WINEPREFIX=$own_root/" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
    pgrep -f "$tag"
  } | sort -un
}

# Polls for up to $2 seconds until command $1 succeeds.
within() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# What every case asks at its end: nothing of the run left but what the
# case names (a pattern of command lines), and no run folder unless asked.
check_nothing_left() {
  local allowed=$1 run_folder=$2 left pid
  left=$(leftovers)
  for pid in $left; do
    if [ -n "$allowed" ] && grep -qzF -- "$allowed" "/proc/$pid/cmdline" 2>/dev/null; then
      continue
    fi
    fail "a process of the run remains: $(ps -o pid=,ppid=,sid=,args= -p "$pid")"
  done
  # shellcheck disable=SC2086
  [ -n "$left" ] && kill -KILL $left 2>/dev/null
  if [ "$run_folder" = absent ] && compgen -G "$own_root/run.*" >/dev/null; then
    fail "the run folder was not removed: $(ls -d "$own_root"/run.*)"
  fi
}

check_children_started() {
  grep -q "started.*--sleep $tag" "$log" && grep -q "started /usr/bin/setsid /bin/sleep 86400.$tag" "$log" ||
    fail "the program did not start both children"
}

# Starts the runner in the background on a program that stays, and waits
# until the program has started its children; sets runner_pid and display.
start_staying_run() {
  bash "$runner" --root "$own_root" "$program" --stay "$tag" >"$log" 2>&1 &
  runner_pid=$!
  within 'grep -q "started /usr/bin/setsid" "$log"' "$limit" || fail "the program did not start in $limit s"
  display=$(pgrep -P "$runner_pid" -x Xvfb)
  [ -n "$display" ] || fail "the runner has no display of its own"
}

# Whether a process runs; a zombie has ended, whoever reaps it.
running() {
  local state
  state=$(ps -o stat= -p "$1") && [ "${state#Z}" = "$state" ]
}

# A cut-short run's display must go within seconds.
check_display_gone() {
  [ -n "$display" ] || return 0
  within '! running "$display"' 10 || fail "the run's display $display is still there"
}

SECONDS=0
case "$case" in
  leftovers)
    # The pipeline ends when its members have, but cat reads on until the
    # last writer of the pipe closes it: a leftover keeps it reading. A
    # runner that waits for a leftover itself is ended at the same limit,
    # alone: a signal to its whole group would end the leftovers too and
    # hide them.
    { timeout --foreground -k 5 "$limit" bash "$runner" --root "$own_root" "$program" "$tag"; echo $? >"$status_file"; } 2>&1 |
      timeout "$limit" cat >"$log"
    reader=${PIPESTATUS[1]}
    status=$(cat "$status_file")
    cat "$log"
    case "$status" in
      124|137) fail "the runner had not returned after $limit s" ;;
      "$expected") ;;
      *) fail "exit code: expected $expected, got $status" ;;
    esac
    [ "$reader" -eq 124 ] && fail "the run's output was still open $limit s after the start"
    check_children_started
    check_nothing_left "" absent
    ;;
  fallback)
    printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' >"$fake_tools/unshare"
    chmod +x "$fake_tools/unshare"
    PATH="$fake_tools:$PATH" timeout -k 5 "$limit" bash "$runner" --root "$own_root" "$program" "$tag" >"$log" 2>&1
    status=$?
    cat "$log"
    [ "$status" = "$expected" ] || fail "exit code: expected $expected, got $status"
    grep -q "^wine-run: unshare refused a PID namespace" "$log" || fail "the runner did not say that it had no namespace"
    check_children_started
    pgrep -f "sleep 86400.$tag" >/dev/null ||
      fail "the Unix child was ended without the namespace: it no longer shows what the namespace is for"
    check_nothing_left "86400.$tag" absent
    ;;
  time_limit)
    timeout -k 5 "$limit" bash "$runner" --root "$own_root" --time-limit 10 "$program" --stay "$tag" >"$log" 2>&1
    status=$?
    cat "$log"
    [ "$status" = 124 ] || fail "exit code: expected 124, got $status"
    grep -q "^wine-run: $(basename "$program") still ran after 10 s and was ended" "$log" ||
      fail "the runner did not say that the time limit ended the program"
    check_children_started
    check_nothing_left "" absent
    ;;
  signal)
    start_staying_run
    kill -TERM "$runner_pid"
    within '! running "$runner_pid"' 15 || fail "the runner did not end within 15 s of TERM"
    wait "$runner_pid"
    status=$?
    cat "$log"
    [ "$status" = 130 ] || fail "exit code: expected 130, got $status"
    # Ended before their display goes, the run's processes have nothing
    # to say about losing it.
    stray=$(grep -v "^outliving_child: \|^wine-run: unshare refused" "$log")
    [ -z "$stray" ] || fail "the run's output has more than the program's lines: $stray"
    check_children_started
    check_display_gone
    check_nothing_left "" absent
    ;;
  killed)
    start_staying_run
    kill -KILL "$runner_pid"
    wait "$runner_pid" 2>/dev/null
    cat "$log"
    check_children_started
    check_display_gone
    within '[ -z "$(leftovers)" ]' 10
    check_nothing_left "" may_remain
    ;;
  *)
    echo "runner_test: no case $case" >&2
    exit 2
    ;;
esac
[ "$failed" -eq 0 ] && echo "ok    $case: the runner kept its promise in $SECONDS s"
exit "$failed"

#!/usr/bin/env bash
# A program whose children outlive it, run as ctest runs a test: the
# runner's output must close within seconds, its exit code must pass
# through, and no process of the run may remain.
#
#   leftover_test.sh wine-run.sh ROOT outliving_child.exe
set -u
[ $# -eq 3 ] || { echo "usage: leftover_test.sh wine-run.sh ROOT outliving_child.exe" >&2; exit 2; }
runner=$1 root=$2 program=$3
limit=30
expected=42

# Digits only: the tag rides in the Unix child's sleep duration.
tag=$(printf '%d%05d' "$$" "$RANDOM")
status_file=$(mktemp)
log=$(mktemp)
trap 'rm -f "$status_file" "$log"' EXIT

SECONDS=0
# The pipeline ends when its members have, but cat reads on until the last
# writer of the pipe closes it: a leftover keeps it reading. A runner that
# waits for a leftover itself is ended at the same limit, alone: a signal
# to its whole group would end the leftovers too and hide them.
{ timeout --foreground -k 5 "$limit" bash "$runner" --root "$root" "$program" "$tag"; echo $? >"$status_file"; } 2>&1 |
  timeout "$limit" cat >"$log"
reader=${PIPESTATUS[1]}
took=$SECONDS
status=$(cat "$status_file")
cat "$log"

failed=0
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "FAIL  the runner had not returned after $limit s"
  failed=1
elif [ "$status" != "$expected" ]; then
  echo "FAIL  exit code: expected $expected, got $status"
  failed=1
fi
if [ "$reader" -eq 124 ]; then
  echo "FAIL  the run's output was still open $limit s after the start"
  failed=1
fi
grep -q "started.*--sleep $tag" "$log" && grep -q "started /bin/sleep 86400.$tag" "$log" ||
  { echo "FAIL  the program did not start both children"; failed=1; }
left=$(pgrep -f "$tag" || true)
if [ -n "$left" ]; then
  echo "FAIL  processes of the run remain:"
  ps -o pid=,ppid=,sid=,args= -p "$(echo "$left" | paste -sd,)"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
  failed=1
fi
[ "$failed" -eq 0 ] && echo "ok    the runner returned $status after $took s, its output closed, nothing left"
exit "$failed"

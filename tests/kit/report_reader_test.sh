#!/usr/bin/env bash
# The reader of returned reports (tools/kit-report.sh) against a real
# report with a failure (failed-report.txt: the kit run under Wine on a
# program whose About button was placed 10 pixels right) cut at every line
# boundary and in its last line, and against files and arguments that no
# runner wrote. A cut report must never read as whole, and a failure in
# what is left must be named.
#
#   report_reader_test.sh READER FAILED_REPORT
set -u
[ $# -eq 2 ] || { echo "usage: report_reader_test.sh READER FAILED_REPORT" >&2; exit 2; }
reader=$1 fixture=$2
work=$(mktemp -d)
# The reader's input: a pipe that stays open and empty, so that a reader
# that reads standard input ends at its limit and fails.
exec 3< <(exec sleep 600)
silent=$!
trap 'kill "$silent"; rm -rf "$work"' EXIT
failures=0

read_report() {
  timeout 10 bash "$reader" "$@" <&3 >"$work/out" 2>&1
}

# check NAME EXIT_CODE TEXT [ARGUMENT...]: the reader ends with EXIT_CODE
# and its output holds TEXT, and no byte of it but printable ASCII.
check() {
  local name=$1 code=$2 text=$3 got
  shift 3
  read_report "$@"
  got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL  $name: exit code $got, expected $code"
  elif ! grep -qF -- "$text" "$work/out"; then
    echo "FAIL  $name: the output does not say \"$text\""
  elif LC_ALL=C grep -q '[^ -~]' "$work/out"; then
    echo "FAIL  $name: the output holds a byte that is not printable ASCII"
  else
    return 0
  fi
  sed 's/^/      /' "$work/out" | LC_ALL=C tr -c '\n -~' '?' | tail -5
  failures=$((failures + 1))
  return 1
}

lines=$(wc -l <"$fixture")
failed_at=$(grep -n '^FAIL ' "$fixture" | head -1 | cut -d: -f1)
[ -n "$failed_at" ] || { echo "FAIL  the fixture has no failed part"; exit 1; }

# The whole report names its failure and is whole.
check "the whole report" 1 "kit-report: 2 parts, failed: end-to-end" -- "$fixture"

# Every cut at a line boundary: incomplete, and past the failure's verdict
# line, the failure named.
for ((kept = 0; kept < lines; kept++)); do
  head -n "$kept" "$fixture" >"$work/cut"
  if [ "$kept" -ge "$failed_at" ]; then
    check "cut after line $kept" 3 "INCOMPLETE: " -- "$work/cut" &&
      check "cut after line $kept names the failure" 3 "failed so far: end-to-end" -- "$work/cut"
  else
    check "cut after line $kept" 3 "INCOMPLETE: " -- "$work/cut"
  fi
done

# Every cut inside the last line, its line end too.
size=$(stat -c %s "$fixture")
last=$(tail -n 1 "$fixture" | wc -c)
for ((kept = size - last; kept < size; kept++)); do
  head -c "$kept" "$fixture" >"$work/cut"
  check "cut after byte $kept of $size" 3 "no end line of a finished run" -- "$work/cut"
done

# Reports altered as a cut or a careless copy would: each a sed program.
while IFS='|' read -r name edit text; do
  sed "$edit" "$fixture" >"$work/altered"
  check "$name" 3 "$text" -- "$work/altered"
done <<'EOF'
the failed part's verdict line gone|/^FAIL /d|no verdict for end-to-end
the count of verdicts gone|/^=== [0-9]* passed/d|no count of the verdicts
a count claiming no failure|s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/|the counts disagree with the 2 verdicts
a count beyond range|s/^=== 1 passed/=== 99999999999 passed/|99999999999 is no count from 0 to 999999
a count of no digits|s/^=== 1 passed/=== x1 passed/|x1 is no count from 0 to 999999
an end line beyond range|s/^=== the run finished: 2 parts/=== the run finished: 4294967298 parts/|4294967298 is no count from 0 to 999999
an end line for more parts|s/^=== the run finished: 2 parts/=== the run finished: 3 parts/|the end line counts 3 parts
a part's output gone, the end line kept|/^=== output of end-to-end/,/^=== the run/{/^=== the run/!d}|the end line counts 2 parts, the head names 2 and 1 have output
a line after the end line|$a\extra|no end line of a finished run
no list of parts|/^parts:/d|no list of the parts asked for
a part named twice|s/^parts: /parts: end-to-end /|the part end-to-end named twice
a verdict for a part not asked for|s/^ok    file-test:/ok    elsewhere:/|a verdict for elsewhere, which the head does not name
a run stopped at its own limit|/^=== 1 passed/,$c\=== not run, the run's limit of 600 s reached: soak|not run, the run's limit of 600 s reached: soak
not a kit report|1s/.*/Some other file/|not the head of a test kit report
EOF

# Files and arguments from outside.
printf '' >"$work/empty"
check "an empty file" 3 "the report is empty" -- "$work/empty"
head -c 4096 /dev/urandom >"$work/noise"
check "random bytes" 3 "INCOMPLETE" -- "$work/noise"
{ printf 'Zelvimo test kit report\r\nplatform \033]0;title\007\033[2J\0 Windows\r\n'; tail -n +3 "$fixture"; } >"$work/escapes"
check "escape sequences in the head" 1 'platform \x1B]0;title\x07\x1B[2J\x00 Windows' -- "$work/escapes"
check "no argument" 2 "usage: kit-report.sh [--] REPORT"
check "an option it does not know" 2 "unknown option -x" -x
check "a lone dash" 2 "unknown option -" -
check "two reports" 2 "usage: kit-report.sh [--] REPORT" -- "$fixture" "$fixture"
check "no such file" 2 "no report to read at $work/none" -- "$work/none"
check "a file name with an escape" 2 'no report to read at \x1B[2Jnone' -- $'\033[2Jnone'
cp "$fixture" "$work/-x"
(cd "$work" && check "a file whose name begins with a dash, after --" 1 "failed: end-to-end" -- -x) ||
  failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
  echo "report reader: $failures checks failed"
  exit 1
fi
echo "report reader: every cut of the report and every file from outside read as it must"

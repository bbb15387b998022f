#!/usr/bin/env bash
# The reader of returned reports (tools/kit-report.sh) against two real
# reports, each as the runner wrote it, not a byte edited:
# failed-report.txt, the kit run under Wine with --parts
# file-test,end-to-end (kit_test.sh, as the kit tests run it) on a tree
# whose About button was placed 10 pixels right (its x in
# panel/build_panel.cpp 215 for 205: hence "+changes" in its version
# line), and passed-report.txt, the report of kit_plain, every part, at
# the commit its version line names. When the runner or a part changes
# what it writes, both are made again so. Each is cut at every line, with
# and without the end line put back, and edited as a careless copy or a
# hand that wanted another verdict would edit it (a table of edits, each
# with the exit code and the words the reader must answer with); then files and
# arguments that no runner wrote, the kit's version against a checkout,
# and reports large enough that a reader slower than linear, or one that
# holds a long line whole, fails its time or its memory.
#
#   report_reader_test.sh READER FAILED_REPORT PASSED_REPORT
set -u
[ $# -eq 3 ] || { echo "usage: report_reader_test.sh READER FAILED_REPORT PASSED_REPORT" >&2; exit 2; }
reader=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") failed=$2 passed=$3
own=$reader
work=$(mktemp -d)
# The reader's input: a pipe that stays open and empty, so that a reader
# that reads standard input ends at its limit and fails.
exec 3< <(exec sleep 600)
silent=$!
trap 'kill "$silent"; rm -rf "$work"' EXIT
failures=0
# The commit the passed report's kit was built from, as its second line
# names it; the counts of cases and tests in each report, which the edits
# below change.
passed_version=$(sed -n '2s/^kit version \([0-9a-f]*\).*/\1/p' "$passed" | tr -d '\r')
e2e=$(sed -n 's/^ok    end-to-end: \([0-9]*\) ok, 0 failed, 0 n\/a, .*/\1/p' "$passed")
soak=$(sed -n 's/^ok    soak: \([0-9]*\) ok, 0 failed, 1 n\/a, .*/\1/p' "$passed")
gtests=$(sed -n 's/^  \[==========\] \([0-9]*\) tests from 1 test suite ran.*/\1/p' "$passed")
read -r f_ok f_failed < <(sed -n 's/^FAIL  end-to-end: \([0-9]*\) ok, \([0-9]*\) failed, 0 n\/a, .*/\1 \2/p' "$failed")
[ -n "$passed_version" ] && [ -n "$e2e" ] && [ -n "$soak" ] && [ -n "$gtests" ] && [ -n "${f_failed:-}" ] || {
  echo "report reader: the reports lack the version or the counts that the edits below change"
  exit 1
}
# The reader's limits on a large report: a few seconds, and memory that a
# report held whole, or a line of it, would not fit in.
big_seconds=30 big_kilobytes=400000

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

# The whole reports.
check "the failed report" 1 "kit-report: 2 parts, failed: end-to-end" -- "$failed"
check "the passed report" 0 "kit-report: 5 parts, none failed" -- "$passed"

# Every cut at a line boundary reads incomplete, and past the failure's
# verdict line, names the failure; so does every cut with the end line
# put back after it, as a hand that wanted the report whole would.
for fixture in "$failed" "$passed"; do
  lines=$(wc -l <"$fixture")
  failed_at=$(grep -n '^FAIL ' "$fixture" | head -1 | cut -d: -f1)
  end_line=$(tail -n 1 "$fixture")
  for ((kept = 0; kept < lines; kept++)); do
    head -n "$kept" "$fixture" >"$work/cut"
    name="$(basename "$fixture") cut after line $kept"
    if [ -n "$failed_at" ] && [ "$kept" -ge "$failed_at" ]; then
      check "$name" 3 "failed so far: end-to-end" -- "$work/cut"
    else
      check "$name" 3 "INCOMPLETE: " -- "$work/cut"
    fi
    if [ "$kept" -lt $((lines - 1)) ]; then
      printf '%s\n' "$end_line" >>"$work/cut"
      check "$name, the end line put back" 3 "INCOMPLETE: " -- "$work/cut"
    fi
  done
done

# Every cut inside the last line, its line end too.
size=$(stat -c %s "$failed")
last=$(tail -n 1 "$failed" | wc -c)
for ((kept = size - last; kept < size; kept++)); do
  head -c "$kept" "$failed" >"$work/cut"
  check "cut after byte $kept of $size" 3 "no end line of a finished run" -- "$work/cut"
done

# Every cut inside the soak's last two lines, the end line put back.
soak_end=$(($(grep -c '' "$passed") - 1))
from=$(head -n $((soak_end - 2)) "$passed" | wc -c)
to=$(head -n "$soak_end" "$passed" | wc -c)
for ((kept = from + 1; kept < to - 2; kept++)); do
  { head -c "$kept" "$passed"; printf '\r\n'; tail -n 1 "$passed"; } >"$work/cut"
  check "the soak's output cut after byte $kept, the end line put back" 3 "INCOMPLETE: " -- "$work/cut"
done

# A failure that names no case lists the last lines of its part's output:
# file-test failed, with the twelve lines the runner lists under it.
sed -n '/^=== output of file-test/,/^=== output of in-process\r$/p' "$passed" | sed '1d;$d' |
  tail -n 12 | sed '1i\  its last lines:\r' | sed 's/^  /    /' >"$work/last-lines"
sed -e 's/^ok    file-test: exit code 0/FAIL  file-test: exit code 1/' \
    -e 's/^=== 5 passed, 0 failed/=== 4 passed, 1 failed/' \
    -e "/^FAIL  file-test/r $work/last-lines" "$passed" >"$work/file-test-failed"
check "file-test failed, listed by its last lines" 1 "kit-report: 5 parts, failed: file-test" -- "$work/file-test-failed"
sed '/^    its last lines:/{n;d}' "$work/file-test-failed" >"$work/altered"
check "file-test failed, a line of its last lines gone" 3 "the listing under the verdict of file-test is not what its output shows failed" -- "$work/altered"

# Reports edited: each row a sed program on one of the reports (F the
# failed one, P the passed one), the reader's exit code and what it says.
# The rows that do not read 3 show what a run really writes.
xp_head='s/^platform .*/platform Windows 5.1.2600\r/;s/^parts: .*/parts: file-test\r/;/^ok    [a-z-]*: .* n\/a, /d;/^=== containment/d;/^=== output of file-test/,/^=== the run/{/^===/!d};/^=== output of in-process/d;/^=== output of end-to-end/d;/^=== output of soak/d;s/^=== the run finished: 5/=== the run finished: 1/'
all_covered="s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\\/a/ok    end-to-end: 0 ok, 0 failed, $e2e n\\/a/;s/^  ok    \\(.*\\) ([0-9]* ms)\\r$/  n\\/a   \\1: covered by a window at (0, 0)\\r/;s/^  $e2e passed, 0 failed/  0 passed, 0 failed/"
# The mouse buttons swapped, as the head says it, and the case of a left
# press turned n/a for it, as the runner turns it.
left_press='mouse: a left press shows client coordinates; a movement in place keeps them'
swapped="s/^mouse buttons swapped no/mouse buttons swapped yes/;s/^parts: /cannot judge here: the mouse buttons are swapped, so the driver's left press is a right one\r\n&/"
left_press_voided="s/^  ok    \($left_press\) ([0-9]* ms)\r$/  n\/a   \1: the mouse buttons are swapped, so the driver's left press is a right one\r/"
e2e_only='s/^parts: .*/parts: end-to-end\r/;/^ok    file-test:/d;/^ok    in-process/d;/^ok    soak:/d;s/^=== 5 passed/=== 1 passed/;/^=== output of file-test/,/^=== output of end-to-end/{/^=== output of end-to-end/!d};/^=== output of soak/,/^=== the run/{/^=== the run/!d};s/^=== the run finished: 5/=== the run finished: 1/'
while IFS='|' read -r which name edit code text; do
  [ "$which" = F ] && fixture=$failed || fixture=$passed
  sed -e "$edit" "$fixture" >"$work/altered"
  check "$name" "$code" "$text" -- "$work/altered"
done <<EOF
P|an ok verdict whose line counts a failure and exit code 1|s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\/a, exit code 0/ok    end-to-end: $((e2e - 1)) ok, 1 failed, 0 n\/a, exit code 1/|3|the verdict ok for end-to-end disagrees with its own line
P|an ok verdict for a part that did not end in time|s/^ok    soak: \(.*\), exit code 0/ok    soak: \1, did not end within 240 s/|3|the verdict ok for soak disagrees with its own line
P|an ok verdict for a part that left a program running|s/^ok    soak: \(.*\), exit code 0/ok    soak: \1, exit code 0; left running, and ended by the runner: zelvimo.exe/|3|the verdict ok for soak disagrees with its own line
P|an ok verdict with exit code 1, its closing count failing none|s/^ok    end-to-end: \(.*\), exit code 0/ok    end-to-end: \1, exit code 1/|3|the exit code 1 of end-to-end disagrees with its closing count, 0 failed
P|an ok verdict whose exit code comes from a case that cannot judge here|$swapped;$left_press_voided;s/^  $e2e passed, 0 failed\r$/  $((e2e - 1)) passed, 1 failed: $left_press\r/;s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\/a, exit code 0/ok    end-to-end: $((e2e - 1)) ok, 0 failed, 1 n\/a, exit code 1/|0|kit-report: 5 parts, none failed
P|a FAIL verdict whose only failure is a case that cannot judge here|$swapped;$left_press_voided;s/^  $e2e passed, 0 failed\r$/  $((e2e - 1)) passed, 1 failed: $left_press\r/;s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\/a, exit code 0/FAIL  end-to-end: $((e2e - 1)) ok, 0 failed, 1 n\/a, exit code 1/;s/^=== 5 passed, 0 failed/=== 4 passed, 1 failed/|3|the verdict FAIL for end-to-end disagrees with its closing count, 1 failed, all of them cases that cannot judge here
P|a case that cannot judge here and passed, its closing count kept|$swapped;$left_press_voided;s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\/a/ok    end-to-end: $((e2e - 1)) ok, 0 failed, 1 n\/a/|0|kit-report: 5 parts, none failed
P|a case turned n/a for a reason the head does not give|$left_press_voided;s/^ok    end-to-end: $e2e ok, 0 failed, 0 n\/a/ok    end-to-end: $((e2e - 1)) ok, 0 failed, 1 n\/a/|3|the closing count of end-to-end, $e2e passed, 0 failed, is not what its case lines show
F|a FAIL verdict with no failure in its line|s/^FAIL  end-to-end: $f_ok ok, $f_failed failed, 0 n\/a, exit code 1/FAIL  end-to-end: $((f_ok + f_failed)) ok, 0 failed, 0 n\/a, exit code 0/|3|the verdict FAIL for end-to-end disagrees with its own line
F|FAIL turned ok in the verdicts and the counts, the listing kept|s/^FAIL  end-to-end: $f_ok ok, $f_failed failed/ok    end-to-end: $f_ok ok, $f_failed failed/;s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/|3|a listing under the verdict ok of end-to-end
F|FAIL turned ok with no failure counted, the listing kept|s/^FAIL  end-to-end: $f_ok ok, $f_failed failed, 0 n\/a, exit code 1/ok    end-to-end: $((f_ok + f_failed)) ok, 0 failed, 0 n\/a, exit code 0/;s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/|3|a listing under the verdict ok of end-to-end
F|FAIL turned ok with no failure counted, the listing gone|s/^FAIL  end-to-end: $f_ok ok, $f_failed failed, 0 n\/a, exit code 1/ok    end-to-end: $((f_ok + f_failed)) ok, 0 failed, 0 n\/a, exit code 0/;s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/;/^    /d|3|the output of end-to-end shows $f_ok ok, $f_failed failed, 0 n/a; its verdict says $((f_ok + f_failed)) ok, 0 failed, 0 n/a
F|every case turned ok, the verdicts and the listing as a pass has them|s/^FAIL  end-to-end: $f_ok ok, $f_failed failed, 0 n\/a, exit code 1/ok    end-to-end: $((f_ok + f_failed)) ok, 0 failed, 0 n\/a, exit code 0/;s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/;/^    /d;s/^  FAIL  /  ok    /;/^        /d|3|the closing count of end-to-end, $f_ok passed, $f_failed failed, is not what its case lines show
F|a failing case turned ok in the output|0,/^  FAIL  panel/s/^  FAIL  panel/  ok    panel/|3|the output of end-to-end shows $((f_ok + 1)) ok, $((f_failed - 1)) failed, 0 n/a
F|a value of the listing changed|0,/expected (301, 281)/s//expected (301, 282)/|3|the listing under the verdict of end-to-end is not what its output shows failed
F|a closing count failing fewer cases|s/^  $f_ok passed, $f_failed failed/  $((f_ok + 1)) passed, $((f_failed - 1)) failed/|3|the closing count of end-to-end, $((f_ok + 1)) passed, $((f_failed - 1)) failed, is not what its case lines show
F|a closing count naming another case|s/; restore after maximise: size, place and panel as before\r$/; close: the window goes and the process ends with exit code 0\r/|3|the closing count of end-to-end, $f_ok passed, $f_failed failed, is not what its case lines show
F|the failed part's closing count gone|/^  $f_ok passed, $f_failed failed/d|3|the output of end-to-end does not end with its closing count
F|a line of the listing gone|0,/^          .*: About button: place/{/^          .*: About button: place/d}|3|the listing under the verdict of end-to-end is not what its output shows failed
F|the failed part's verdict line gone|/^FAIL  end-to-end/d|3|a listing under the verdict ok of file-test
P|one output section twice, the next one missing|s/^=== output of in-process-bare/=== output of in-process/|3|the output of "in-process" where that of in-process-bare is due
P|an output section renamed|s/^=== output of soak/=== output of the soak/|3|the output of "the soak" where that of soak is due
P|an output section past every part|s/^=== the run finished: 5 parts/=== output of soak\r\n&/|3|the output of "soak" past every part of the head
P|every output section emptied|/^=== 5 passed/,\${/^  /d}|3|the output of file-test does not end with GoogleTest's count of every test it ran passed
P|the soak's last cases gone, the end line kept|/^  ok    close: the process ends/,/^=== the run/{/^=== the run/!d}|3|the output of soak shows $((soak - 1)) ok, 0 failed, 1 n/a; its verdict says $soak ok, 0 failed, 1 n/a
P|the soak's last case gone and its verdict counting one less, its closing count kept|/^  ok    close: the process ends/d;s/^ok    soak: $soak ok/ok    soak: $((soak - 1)) ok/|3|the closing count of soak, $soak passed, 0 failed, is not what its case lines show
P|the soak's closing count gone|/^  $soak passed, 0 failed/d|3|the output of soak does not end with its closing count
P|a line after the soak's closing count|s/^=== the run finished/  done\r\n&/|3|a closing count before the end of the output of soak
P|a case line without its time, as a cut inside it leaves it|s/^\(  ok    close: .*\) ([0-9]* ms)\r$/\1\r/|3|a case line of soak without the time it took
P|GoogleTest's count of passed tests gone|/^  \[  PASSED  \]/d|3|the output of file-test does not end with GoogleTest's count of every test it ran passed
P|GoogleTest's count of run tests changed|s/^  \[==========\] $gtests tests from 1 test suite ran/  [==========] $((gtests - 1)) tests from 1 test suite ran/|3|the output of file-test does not end with GoogleTest's count of every test it ran passed
P|a test's line of GoogleTest's output gone|/^  \[       OK \] ProgramFile.CarriesNoLinkTime/d|3|the output of file-test does not end with GoogleTest's count of every test it ran passed
P|the containment line gone|/^=== containment/d|3|the containment line missing, though a part ran
P|the containment line among the verdicts|/^=== containment/d;/^ok    soak:/i\=== containment job object\r|3|a verdict after the containment line
P|a containment the runner does not name|s/^=== containment job object/=== containment none/|3|not a containment the runner names
P|a verdict line without its exit code|s/^ok    soak: \(.*\), exit code 0/ok    soak: \1/|3|the verdict line of soak is not one a run writes
P|an older kit's report, with no version|2d|3|line 2: no kit version
P|an older kit's report, without its last part|2d;s/^parts: \(.*\) soak/parts: \1/;/^ok    soak:/d;s/^=== 5 passed/=== 4 passed/;/^=== output of soak/,/^=== the run/{/^=== the run/!d};s/^=== the run finished: 5/=== the run finished: 4/|3|line 2: no kit version
P|a version in capitals|2s/[a-f]/\U&/g|3|line 2: no kit version
P|a version one digit short|2s/[0-9a-f]\r$/\r/|3|line 2: no kit version
P|a kit built from a tree with changes|2s/\r$/+changes\r/|0|kit version $passed_version+changes
P|the line saying whether the run was strict gone|/^strict /d|3|no line saying whether the run was strict
P|a strict run with n/a cases|s/^strict no/strict yes/|3|the verdict line of soak counts n/a cases in a strict run
P|the dpi's percentage changed|s/^dpi 96 (100 %)/dpi 96 (150 %)/|3|not the head's line of the dpi
P|a scaled display without its reason not to judge|s/^dpi 96 (100 %)/dpi 144 (150 %)/|3|a reason not to judge missing, which the desktop above gives
P|a reason not to judge that the desktop does not give|s/^parts: /cannot judge here: the mouse buttons are swapped, so the driver's left press is a right one\r\n&/|3|a reason not to judge that the desktop above does not give
P|swapped mouse buttons with their reason|s/^mouse buttons swapped no/mouse buttons swapped yes/;s/^parts: /cannot judge here: the mouse buttons are swapped, so the driver's left press is a right one\r\n&/|0|kit-report: 5 parts, none failed
P|a line of the head without its CR|5s/\r$//|3|line 5: a line end other than the first line's
P|a line of the soak's output without its CR|/warm-up round 1 of/s/\r$//|3|a line end other than the first line's
P|every line without its CR, as a copy to Linux leaves it|s/\r$//|0|kit-report: 5 parts, none failed
F|the count of the verdicts gone|/^=== [0-9]* passed/d|3|neither a verdict, nor a listing under a FAIL, nor the count of the verdicts
F|a count claiming no failure|s/^=== 1 passed, 1 failed/=== 2 passed, 0 failed/|3|the counts disagree with the 2 verdicts
F|a count beyond range|s/^=== 1 passed/=== 99999999999 passed/|3|99999999999 is no count from 0 to 999999
F|a count of no digits|s/^=== 1 passed/=== x1 passed/|3|x1 is no count from 0 to 999999
F|an exit code beyond range|s/exit code 1 (\([0-9.]* s\))/exit code 4294967297 (\1)/|3|4294967297 is no exit code from 0 to 4294967295
F|an end line beyond range|s/^=== the run finished: 2 parts/=== the run finished: 4294967298 parts/|3|4294967298 is no count from 0 to 999999
F|an end line for more parts|s/^=== the run finished: 2 parts/=== the run finished: 3 parts/|3|the end line counts 3 parts, the head names 2
F|a part's output gone, the end line kept|/^=== output of end-to-end/,/^=== the run/{/^=== the run/!d}|3|no output of end-to-end
F|a line after the end line|\$a\\extra\r|3|a line after the end line
F|no list of parts|/^parts:/d|3|no list of the parts asked for
F|a part named twice|s/^parts: file-test end-to-end/& end-to-end/|3|the part end-to-end named twice
F|the parts out of the runner's order|s/^parts: file-test end-to-end/parts: end-to-end file-test/|3|the parts named out of the runner's order
F|a part the kit does not have|s/^parts: file-test /&elsewhere /|3|no part of the kit is named "elsewhere"
F|a verdict for a part not asked for|s/^ok    file-test:/ok    elsewhere:/|3|a verdict for elsewhere, which the head does not name
F|the verdicts out of the head's order|/^ok    file-test:/d;/^=== containment/i\ok    file-test: exit code 0 (0.2 s)\r|3|a second verdict for file-test, or one out of the head's order
F|not a kit report|1s/.*/Some other file\r/|3|line 1: not the head of a test kit report
P|a run stopped at its limit|/^ok    soak:/d;/^=== 5 passed/,\$c\\=== not run, the run's limit of 600 s reached: soak\r|3|not run, the run's limit of 600 s reached: soak
P|a run stopped at its limit, naming a part that ran|/^=== 5 passed/,\$c\\=== not run, the run's limit of 600 s reached: soak\r|3|the parts not run are not those without a verdict
P|on Windows XP, every part n/a|$xp_head;s/^ok    file-test: .*/n\/a   file-test: needs Windows Vista or later\r/;s/^=== 5 passed, 0 failed, 0 n\/a/=== 0 passed, 0 failed, 1 n\/a/|4|kit-report: NOT CLEAN: 1 parts, none failed, and none judged a case: every one n/a
P|on a Windows that runs it, the file test n/a|$xp_head;s/^platform .*/platform Windows 6.1.7601\r/;s/^ok    file-test: .*/n\/a   file-test: needs Windows Vista or later\r/;s/^=== 5 passed, 0 failed, 0 n\/a/=== 0 passed, 0 failed, 1 n\/a/|3|the verdict n/a for file-test, which runs on the head's Windows
P|on Windows XP in a strict run, the file test failed|$xp_head;s/^strict no/strict yes/;s/^ok    file-test: .*/FAIL  file-test: needs Windows Vista or later\r\n    cannot judge here, which --strict counts as a failure\r/;s/^=== 5 passed, 0 failed, 0 n\/a/=== 0 passed, 1 failed, 0 n\/a/|1|kit-report: 1 parts, failed: file-test
P|on Windows XP in a strict run, the file test failed without its listing|$xp_head;s/^strict no/strict yes/;s/^ok    file-test: .*/FAIL  file-test: needs Windows Vista or later\r/;s/^=== 5 passed, 0 failed, 0 n\/a/=== 0 passed, 1 failed, 0 n\/a/|3|the listing under the verdict of file-test is not the runner's for a part that did not run
P|on Windows XP, the file test n/a with output|$xp_head;s/^ok    file-test: .*/n\/a   file-test: needs Windows Vista or later\r/;s/^=== 5 passed, 0 failed, 0 n\/a/=== 0 passed, 0 failed, 1 n\/a/;s/^=== the run finished/  [  PASSED  ] 9 tests.\r\n&/|3|the output of file-test holds lines, yet file-test did not run
P|the end-to-end cases all n/a|$e2e_only;$all_covered|4|kit-report: NOT CLEAN: 1 parts, none failed, and none judged a case: every one n/a
P|the end-to-end cases all n/a, the containment line gone|$e2e_only;/^=== containment/d;$all_covered|3|the containment line missing, though a part ran
P|a part that could not be started|$e2e_only;s/^ok    end-to-end: .*/FAIL  end-to-end: e2e_driver.exe could not be started (error 2)\r/;s/^=== 1 passed, 0 failed/=== 0 passed, 1 failed/;/^=== containment/d;/^=== output of end-to-end/,/^=== the run/{/^===/!d}|1|kit-report: 1 parts, failed: end-to-end
EOF

# Files and arguments from outside: every name the reader prints, the
# report's own from the command line too, shown escaped.
printf '' >"$work/empty"
check "an empty file" 3 "the report is empty" -- "$work/empty"
head -c 4096 /dev/urandom >"$work/noise"
check "random bytes" 3 "INCOMPLETE" -- "$work/noise"
{ head -n 2 "$passed"; printf 'platform Wine 8.0\033]0;title\007\033[2J\0 as Windows 6.1.7601\r\n'; tail -n +4 "$passed"; } >"$work/escapes"
check "escape sequences in the head" 0 'platform Wine 8.0\x1B]0;title\x07\x1B[2J\x00 as Windows 6.1.7601' -- "$work/escapes"
sed 's/expected (301, 281) 95 x 25/expected "\x1B]0;\x07\x1B[2J" 95 x 25/' "$failed" >"$work/escapes"
check "escape sequences in a listing" 1 'expected "\x1B]0;\x07\x1B[2J" 95 x 25' -- "$work/escapes"
check "no argument" 2 "usage: kit-report.sh [--] REPORT"
check "an option it does not know" 2 "unknown option -x" -x
check "a lone dash" 2 "unknown option -" -
check "an option with a newline" 2 'unknown option -\x0A' $'-\n'
check "two reports" 2 "usage: kit-report.sh [--] REPORT" -- "$failed" "$failed"
check "no such file" 2 "no report to read at $work/none" -- "$work/none"
check "a directory" 2 "no report to read at $work" -- "$work"
check "a file name with an escape" 2 'no report to read at \x1B[2Jnone' -- $'\033[2Jnone'
check "a file name with a newline and a verdict" 2 'no report to read at nope\x0Akit-report: 5 parts, none failed' \
  -- $'nope\nkit-report: 5 parts, none failed'
cp "$failed" "$work/-x"
(cd "$work" && check "a file whose name begins with a dash, after --" 1 "failed: end-to-end" -- -x) ||
  failures=$((failures + 1))
check "the help" 0 "Exit code: 0 a whole report" --help

# The kit's version against the reader's own checkout: a line where the
# checkout's HEAD is another commit, none where it is the kit's commit or
# where the reader lies in no checkout. The exit code stays the report's.
mkdir -p "$work/checkout/tools" "$work/plain"
cp "$reader" "$work/checkout/tools/kit-report.sh"
cp "$reader" "$work/plain/kit-report.sh"
git -C "$work/checkout" init -q &&
  git -C "$work/checkout" add tools &&
  git -C "$work/checkout" -c user.name=kit -c user.email=kit@localhost commit -qm reader || exit 1
head_commit=$(git -C "$work/checkout" rev-parse HEAD)
sed "2s/^kit version [0-9a-f]*/kit version $head_commit/" "$passed" >"$work/at-head"
reader="$work/checkout/tools/kit-report.sh"
check "the reader's checkout at another commit" 0 \
  "kit-report: the reader's checkout is at $head_commit, not at the kit's version $passed_version" -- "$passed"
check "the reader's checkout at the kit's commit" 0 "kit-report: 5 parts, none failed" -- "$work/at-head" &&
  if grep -q "checkout is at" "$work/out"; then
    echo "FAIL  the reader's checkout at the kit's commit: it says the checkout is elsewhere"
    failures=$((failures + 1))
  fi
reader="$work/plain/kit-report.sh"
check "a reader in no checkout" 0 "kit-report: 5 parts, none failed" -- "$passed" &&
  if grep -q "checkout is at" "$work/out"; then
    echo "FAIL  a reader in no checkout: it names a checkout"
    failures=$((failures + 1))
  fi
reader=$own

# Large reports, each made here and read within the time and memory above.
# big NAME EXIT_CODE TEXT: the reader on $work/big.
big() {
  local name=$1 code=$2 text=$3 got started=$SECONDS
  (ulimit -v "$big_kilobytes"; timeout "$big_seconds" bash "$reader" -- "$work/big" <&3 >"$work/out" 2>&1)
  got=$?
  rm -f "$work/big"
  if [ "$got" -ne "$code" ]; then
    echo "FAIL  $name: exit code $got, expected $code (within $big_seconds s and $big_kilobytes KB)"
  elif ! tail -n 1 "$work/out" | grep -qF -- "$text"; then
    echo "FAIL  $name: the output does not end saying \"$text\""
  elif LC_ALL=C grep -q '[^ -~]' "$work/out"; then
    echo "FAIL  $name: the output holds a byte that is not printable ASCII"
  else
    echo "ok    $name ($((SECONDS - started)) s)"
    return 0
  fi
  tail -c 400 "$work/out" | LC_ALL=C tr -c '\n -~' '?' | sed 's/^/      /'
  failures=$((failures + 1))
}
# 200 MB: a failing case with 100 MB of details in the listing and as much
# in the output below it, which must agree line for line.
detail=$'          About button: place in the client area (client 492 x 373)\r'
count=$((100 * 1024 * 1024 / ${#detail}))
listed=$(grep -n '^    FAIL ' "$failed" | head -1 | cut -d: -f1)
shown=$(grep -n '^  FAIL ' "$failed" | head -1 | cut -d: -f1)
{
  head -n "$listed" "$failed"
  yes "  $detail" | head -n "$count"
  sed -n "$((listed + 1)),${shown}p" "$failed"
  yes "$detail" | head -n "$count"
  tail -n +"$((shown + 1))" "$failed"
} >"$work/big"
big "200 MB of a failing case's details" 1 "kit-report: 2 parts, failed: end-to-end"
# 200 MB of the shortest lines a part can print, in the soak's output.
soak=$(grep -n '^=== output of soak' "$passed" | cut -d: -f1)
{ head -n "$soak" "$passed"; yes $'  \r' | head -n $((50 * 1024 * 1024)); tail -n +"$((soak + 1))" "$passed"; } >"$work/big"
big "200 MB of empty lines in the soak's output" 0 "kit-report: 5 parts, none failed"
head -c 32M /dev/zero >"$work/big"
big "32 MB of NUL bytes" 3 "no head of a test kit report"
{ head -n 1 "$passed"; head -c 200M /dev/zero | tr '\0' x; printf '\r\n'; } >"$work/big"
big "a line of 200 MB" 3 "line 2: 209715201 bytes long, longer than any line a run writes"

if [ "$failures" -ne 0 ]; then
  echo "report reader: $failures checks failed"
  exit 1
fi
echo "report reader: every cut and every edit of the reports, every file and name from outside and every large report read as they must"

#!/usr/bin/env bash
# Reads a test kit's report (zelvimo-kit-report.txt, which run-tests.exe
# writes on any Windows and a user sends back): the platform and desktop it
# names, every part's verdict, and last, where a log's tail shows it, what
# failed, each failing part with its listing. A report comes from outside
# and is taken as it is: any byte but printable ASCII is shown escaped
# (\xNN), and a count is read only within its range.
#
#   tools/kit-report.sh [--] REPORT
#
# A report is whole only with a verdict for each part its head names and
# the line that only a finished run writes, last; anything less is called
# incomplete, and whatever failed in what there is is named all the same.
# Exit code: 0 a whole report in which no part failed; 1 a whole report in
# which a part failed; 2 a wrong command line or no file to read; 3 an
# incomplete report.
set -u

usage() { echo "usage: kit-report.sh [--] REPORT" >&2; exit 2; }
# Text from outside with Windows' line ends taken off and every other byte
# that could reach a terminal raw escaped; shown() for one argument.
escaped() { LC_ALL=C perl -pe 's/\r\n\z/\n/; s/([^\x20-\x7E\n])/sprintf("\\x%02X", ord $1)/ge'; }
shown() { printf '%s\n' "$1" | escaped; }

case "${1:-}" in
  -h|--help) sed -n '2,/^set -u/{/^set -u/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  --) shift ;;
  -*) echo "kit-report: unknown option $(shown "$1")" >&2; usage ;;
esac
[ $# -eq 1 ] || usage
report=$1
if [ ! -f "$report" ] || [ ! -r "$report" ]; then
  echo "kit-report: no report to read at $(shown "$report")" >&2
  exit 2
fi
# The last line is whole only with its line end.
ended=$(tail -c1 <"$report" | wc -l)

escaped <"$report" |
LC_ALL=C awk -v ended="$ended" '
  function problem(text) { problems = problems (problems == "" ? "" : "; ") text }
  function at(text) { problem("line " NR ": " text) }
  # A count of the report, or -1 where it is out of range.
  function count(text) {
    if (text !~ /^[0-9]+$/ || length(text) > 6) {
      at(text " is no count from 0 to 999999")
      return -1
    }
    return text + 0
  }
  NR == 1 {
    if ($0 != "Zelvimo test kit report") { at("not the head of a test kit report"); exit }
    print "the platform and desktop, as the report names them:"
    head = 1
    next
  }
  head && /^parts:/ {
    if (named) at("a second list of parts")
    n = split(substr($0, 7), list, " ")
    for (i = 1; i <= n; i++) {
      if (list[i] in asked) at("the part " list[i] " named twice")
      asked[list[i]] = 1
      order[++named] = list[i]
    }
    if (!named) at("no part named")
    next
  }
  head && $0 == "=== verdicts" { head = 0; verdicts = 1; print "the verdicts:"; next }
  head { print "  " $0; next }
  verdicts && /^(ok|FAIL|n\/a)  *[^ :][^ :]*: / {
    verdict = $1
    name = $2
    sub(/:$/, "", name)
    if (!(name in asked)) at("a verdict for " name ", which the head does not name")
    else if (name in judged) at("a second verdict for " name)
    judged[name] = verdict
    ++verdict_count
    listing = verdict == "FAIL"
    if (listing) { failed = failed (failed == "" ? "" : ", ") name; ++failed_count; failures = failures "  " $0 "\n" }
    print "  " $0
    next
  }
  verdicts && /^    / { if (listing) failures = failures "  " $0 "\n"; next }
  verdicts && /^=== not run/ { print "  " $0; at(substr($0, 5)); next }
  verdicts && /^=== containment / { print "  " substr($0, 5); next }
  verdicts && /^=== [^ ]* passed, [^ ]* failed, [^ ]* n\/a$/ {
    verdicts = 0
    tally = 1
    p = count($2); f = count($4); a = count($6)
    if (p >= 0 && f >= 0 && a >= 0 && (p + f + a != verdict_count || f != failed_count))
      at("the counts disagree with the " verdict_count " verdicts above them")
    next
  }
  verdicts { at("neither a verdict nor a listing"); verdicts = 0; next }
  tally && /^=== output of / { ++outputs; last = ""; next }
  tally && /^=== the run finished: [^ ]* parts$/ { last = $5; finished = NR; next }
  tally && /^  / { last = ""; next }
  tally { at("neither output nor the end of the run"); last = ""; next }
  END {
    if (NR == 0) problem("the report is empty")
    for (i = 1; i <= named; i++)
      if (!(order[i] in judged)) missing = missing (missing == "" ? "" : ", ") order[i]
    if (NR > 0 && !named) problem("no list of the parts asked for")
    if (missing != "") problem("no verdict for " missing)
    if (NR > 0 && !tally) problem("no count of the verdicts")
    if (finished != NR || last == "" || !ended) {
      problem("no end line of a finished run")
    } else {
      total = count(last)
      if (total >= 0 && (total != named || total != outputs))
        at("the end line counts " total " parts, the head names " named " and " outputs " have output")
    }
    if (failures != "") printf "what failed on the platform:\n%s", failures
    if (problems != "")
      print "kit-report: INCOMPLETE: " problems (failed == "" ? "" : "; failed so far: " failed)
    else if (failed != "")
      print "kit-report: " named " parts, failed: " failed
    else
      print "kit-report: " named " parts, none failed"
    exit problems != "" ? 3 : failed != "" ? 1 : 0
  }
'

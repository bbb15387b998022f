#!/usr/bin/env bash
# Compares a test kit's report (zelvimo-kit-report.txt, from run-tests.exe
# on any Windows) with the simulation: each scenario record in it runs
# through scenario_host, which takes the platform's numbers and name from
# the record's own head and leaves out the known differences of that
# platform, and prints its listing. The report's own verdicts come first.
#
#   tools/kit-compare.sh REPORT [WIN32_TREE]
#
# WIN32_TREE (default build/win32) holds the scenarios' host side
# (tests/scenarios/host/scenario_host); `make win32` builds it. Exits 0
# when no part failed on the platform and every record agrees.
set -u

here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: kit-compare.sh REPORT [WIN32_TREE]" >&2; exit 2; }
report=$1
tree=${2:-$(dirname "$here")/build/win32}
host=$tree/tests/scenarios/host/scenario_host
[ -f "$report" ] || { echo "kit-compare: no report at $report" >&2; exit 2; }
[ -x "$host" ] || { echo "kit-compare: no $host; build it with make win32" >&2; exit 2; }
head -n1 "$report" | tr -d '\r' | grep -qx 'Zelvimo test kit report' ||
  { echo "kit-compare: $report is no test kit report" >&2; exit 2; }

records=$(mktemp -d)
trap 'rm -rf "$records"' EXIT

echo "the platform, as the report names it:"
# Each "=== ok scenario NAME: recorded" section into a record of its own;
# the head and the verdicts as they stand.
tr -d '\r' <"$report" | awk -v dir="$records" '
  /^=== / { out = "" }
  /^=== ok scenario [a-z0-9_]+: recorded/ { out = dir "/" substr($4, 1, length($4) - 1) ".txt"; next }
  /^=== verdicts$/ { verdicts = 1; next }
  out != "" { print > out; next }
  !started && /^=== / { started = 1 }
  !started && NR > 1 { print "  " $0 }
  verdicts { print > (dir "/verdicts") }
'
echo "verdicts on the platform:"
sed 's/^/  /' "$records/verdicts"
failed_parts=$(grep -c '^FAIL ' "$records/verdicts")

agree=0 differ=0
for record in "$records"/*.txt; do
  [ -e "$record" ] || break
  name=$(basename "$record" .txt)
  if "$host" "$name" "$record"; then agree=$((agree + 1)); else differ=$((differ + 1)); fi
done
# What failed, last, where a log's tail shows it: each failing part, and
# each failing case of it with the lines that explain it.
if [ "$failed_parts" -gt 0 ]; then
  echo "what failed on the platform:"
  tr -d '\r' <"$report" | awk '
    /^=== verdicts$/ { exit }
    /^=== FAIL / { print "  " substr($0, 5); next }
    /^FAIL  / { explaining = 1; print "    " $0; next }
    explaining && /^      / { print "    " $0; next }
    { explaining = 0 }
  '
fi
echo "kit-compare: $agree scenario records agree with the simulation, $differ differ;" \
     "parts failed on the platform: $failed_parts"
[ "$differ" -eq 0 ] && [ "$failed_parts" -eq 0 ]

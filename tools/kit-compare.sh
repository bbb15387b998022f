#!/usr/bin/env bash
# Reads a test kit's report (zelvimo-kit-report.txt, from run-tests.exe on
# any Windows): the platform as the report names it, the verdicts, and what
# failed.
#
#   tools/kit-compare.sh REPORT
#
# Exits 0 when no part failed on the platform.
set -u

[ $# -eq 1 ] || { echo "usage: kit-compare.sh REPORT" >&2; exit 2; }
report=$1
[ -f "$report" ] || { echo "kit-compare: no report at $report" >&2; exit 2; }
head -n1 "$report" | tr -d '\r' | grep -qx 'Zelvimo test kit report' ||
  { echo "kit-compare: $report is no test kit report" >&2; exit 2; }

records=$(mktemp -d)
trap 'rm -rf "$records"' EXIT

echo "the platform, as the report names it:"
# The head and the verdicts as they stand.
tr -d '\r' <"$report" | awk -v dir="$records" '
  /^=== verdicts$/ { verdicts = 1; next }
  !started && /^=== / { started = 1 }
  !started && NR > 1 { print "  " $0 }
  verdicts { print > (dir "/verdicts") }
'
echo "verdicts on the platform:"
sed 's/^/  /' "$records/verdicts"
failed_parts=$(grep -c '^FAIL ' "$records/verdicts")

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
echo "kit-compare: parts failed on the platform: $failed_parts"
[ "$failed_parts" -eq 0 ]

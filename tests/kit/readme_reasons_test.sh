#!/usr/bin/env bash
# The kit's README.txt lists the reasons for n/a as the runner's table of
# them writes them (run-tests.exe --reasons), every one and no other: each
# under "The reasons for n/a" on a line that begins with "- ", a longer
# one going on indented.
#
#   readme_reasons_test.sh WINE_RUN WINE_ROOT RUNNER README
set -u
[ $# -eq 4 ] || { echo "usage: readme_reasons_test.sh WINE_RUN WINE_ROOT RUNNER README" >&2; exit 2; }
table=$("$1" --root "$2" --time-limit 30 "$3" --reasons) || { echo "run-tests.exe --reasons failed"; exit 1; }
listed=$(tr -d '\r' <"$4" | awk '$0 == "The reasons for n/a" { on = 1; next }
  on && /^- / { if (item != "") print item; item = substr($0, 3); next }
  on && item != "" && /^ +[^ ]/ { sub(/^ +/, " "); item = item $0; next }
  on && item != "" { print item; exit }')
if ! diff -u --label "the table (run-tests.exe --reasons)" --label README.txt \
       <(tr -d '\r' <<<"$table" | sort) <(sort <<<"$listed"); then
  echo "README.txt's reasons for n/a are not the table's"
  exit 1
fi
echo "$(wc -l <<<"$listed") reasons for n/a, each in README.txt and in the table"

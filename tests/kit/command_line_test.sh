#!/usr/bin/env bash
# The runner's command line under Wine: --help names every part, and a
# selection that does not name each part right and once runs nothing and
# says what is wrong.
#
#   command_line_test.sh WINE_RUN WINE_ROOT RUNNER
set -u
[ $# -eq 3 ] || { echo "usage: command_line_test.sh WINE_RUN WINE_ROOT RUNNER" >&2; exit 2; }
wine_run=$1 root=$2 runner=$3
failures=0
while IFS='|' read -r arguments code text; do
  read -ra words <<<"$arguments"
  output=$("$wine_run" --root "$root" --time-limit 30 "$runner" "${words[@]}" 2>&1)
  got=$?
  output=${output//$'\r'/}
  if [ "$got" -ne "$code" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL  run-tests.exe $arguments: exit code $got (expected $code), output:"
    sed 's/^/      /' <<<"$output" | head -12
    echo "      expected it to say: $text"
    failures=$((failures + 1))
  fi
done <<'EOF_CASES'
--help|0|  soak         240 s  soak_driver.exe
--parts bogus|2|"bogus" is no part's name
--parts soak,file-test,soak|2|"soak" is named twice
--parts ,soak|2|"" is no part's name
--parts|2|usage: run-tests.exe [--parts NAME[,NAME]...]
--parts soak extra|2|usage: run-tests.exe [--parts NAME[,NAME]...]
EOF_CASES
[ "$failures" -eq 0 ] && echo "run-tests.exe: every command line answered as it must"

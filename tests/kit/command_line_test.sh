#!/usr/bin/env bash
# The runner's command line under Wine: --help names every part in its
# column and every option, --reasons lists the reasons for n/a, and a
# command line that names an option it does not know, or does not name
# each part right and once, runs nothing, says what is wrong, shows the
# usage and leaves no report of an earlier run beside the runner.
#
#   command_line_test.sh WINE_RUN WINE_ROOT RUNNER
set -u
[ $# -eq 3 ] || { echo "usage: command_line_test.sh WINE_RUN WINE_ROOT RUNNER" >&2; exit 2; }
wine_run=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$3" "$work/run-tests.exe"
report=$work/zelvimo-kit-report.txt
usage='usage: run-tests.exe [--strict] [--parts NAME[,NAME]...]'
failures=0
while IFS='|' read -r arguments code text; do
  read -ra words <<<"$arguments"
  echo "an earlier run's report" >"$report"
  output=$("$wine_run" --root "$root" --time-limit 30 "$work/run-tests.exe" "${words[@]}" 2>&1)
  got=$?
  output=${output//$'\r'/}
  wrong=
  if [ "$got" -ne "$code" ]; then
    wrong="exit code $got (expected $code)"
  elif ! grep -qF -- "$text" <<<"$output"; then
    wrong="it does not say: $text"
  elif [ "$code" -eq 2 ] && ! grep -qF -- "$usage" <<<"$output"; then
    wrong="no usage after what is wrong"
  elif [ "$code" -eq 2 ] && [ -e "$report" ]; then
    wrong="the earlier run's report is left in place"
  elif [ "$code" -ne 2 ] && [ ! -e "$report" ]; then
    wrong="the earlier run's report is gone, though this command line was right"
  fi
  if [ -n "$wrong" ]; then
    echo "FAIL  run-tests.exe $arguments: $wrong; its output:"
    sed 's/^/      /' <<<"$output" | head -12
    failures=$((failures + 1))
  fi
done <<'EOF_CASES'
--help|0|  in-process-bare  30 s  inproc_bare.exe
--help|0|  soak            240 s  soak_driver.exe
--help|0|  --strict       a case that cannot judge on this desktop (n/a) fails its
/?|0|  --reasons      lists every reason a case can give for n/a
--reasons|0|covered by <window> at (<x>, <y>)
--bogus|2|run-tests: unknown option --bogus
--strict --parts soak -x|2|run-tests: unknown option -x
--parts bogus|2|run-tests: "bogus" is no part's name
--parts soak,file-test,soak|2|"soak" is named twice
--parts ,soak|2|"" is no part's name
--parts|2|run-tests: --parts needs the names of parts
--parts soak --parts file-test|2|run-tests: --parts given twice
--parts soak extra|2|run-tests: "extra" is no option
EOF_CASES
[ "$failures" -eq 0 ] && echo "run-tests.exe: every command line answered as it must"

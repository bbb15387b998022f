#!/usr/bin/env bash
# CONTRIBUTING.md's map ("Where each behaviour is judged") in step with the
# cases there are, both ways: every case name in its in-process column is
# one that inproc_tests.exe lists (--list), every one in its end-to-end
# column one that the end-to-end driver prints in a run at 1024 x 768; and
# every case of either is named in its column of some line.
#
# A case name in the map is a code span of the column that holds a colon
# or "..."; in it "..." stands for any text, and W, H, X and Y, each a word
# of its own, for a whole number: `mouse: ...` names every case that begins
# with "mouse: ", `move to (X, Y): position line` every move. The rest is
# compared exactly, case included.
#
#   case_map_test.sh WINE_RUN WINE_ROOT CONTRIBUTING.md INPROC_TESTS E2E_DRIVER PROGRAM
set -u
[ $# -eq 6 ] || { echo "usage: case_map_test.sh WINE_RUN WINE_ROOT CONTRIBUTING.md INPROC_TESTS E2E_DRIVER PROGRAM" >&2; exit 2; }
wine_run=$1 root=$2 guide=$3 inproc=$4 e2e=$5 program=$6
guide_name=$(basename "$guide")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- The cases there are ---------------------------------------------------------
"$wine_run" --root "$root" --time-limit 60 "$inproc" --list | tr -d '\r' >"$work/inproc.names"
[ -s "$work/inproc.names" ] || { echo "$(basename "$inproc") --list named no case"; exit 1; }

# A verdict line's name: before the time of an ok or a FAIL, before the
# reason (after the last ": ") of an n/a.
mkdir "$work/pictures"
"$wine_run" --root "$root" --screen 1024x768 --time-limit 180 "$e2e" "$program" \
  --pictures "$work/pictures" | tr -d '\r' >"$work/e2e.lines"
e2e_status=${PIPESTATUS[0]}
sed -nE 's/^(ok|FAIL)  +(.*) \([0-9]+ ms\)$/\2/p; s/^n\/a  +(.*): .*$/\1/p' "$work/e2e.lines" \
  >"$work/e2e.names"
[ -s "$work/e2e.names" ] || { echo "$(basename "$e2e") printed no case:"; cat "$work/e2e.lines"; exit 1; }

# ---- The names of the map --------------------------------------------------------
# One line each: the guide's line number, the column (1 in-process, 2 end to
# end), the name as written.
# A cell's "\|" is a bar of its text, as Markdown has it, not a cell's end.
awk -F'|' '
  /^## / { inMap = ($0 == "## Where each behaviour is judged") }
  inMap && /^\|/ && !/^\| *behaviour *\|/ && !/^\|---/ {
    gsub(/\\\|/, "\001")
    for (column = 3; column <= 4; ++column) {
      cell = $column
      gsub(/\001/, "|", cell)
      while (match(cell, /`[^`]*`/)) {
        span = substr(cell, RSTART + 1, RLENGTH - 2)
        cell = substr(cell, RSTART + RLENGTH)
        if (index(span, ":") || index(span, "...")) print NR "\t" column - 2 "\t" span
      }
    }
  }' "$guide" >"$work/map"
[ -s "$work/map" ] || { echo "$guide: no case names in its table under \"## Where each behaviour is judged\""; exit 1; }

# A name of the map as an extended regular expression of a whole line.
regex() {
  sed -E 's/[][\.^$*+?(){}|/]/\\&/g; s/\\\.\\\.\\\./.*/g' <<<"$1" |
    sed -E ':again; s/(^|[^A-Za-z0-9_])[WHXY]($|[^A-Za-z0-9_])/\1-?[0-9]+\2/; t again'
}

failures=0
column_name=(- "in-process" "end-to-end")
column_names=(- "$work/inproc.names" "$work/e2e.names")
column_source=(- "the names that $(basename "$inproc") --list prints"
               "the names that $(basename "$e2e") prints at 1024 x 768")
: >"$work/regex.2" >"$work/regex.1"
while IFS=$'\t' read -r line column name; do
  pattern=$(regex "$name")
  echo "$pattern" >>"$work/regex.$column"
  if [ "$column" = 2 ] && [ "$e2e_status" -ne 0 ]; then
    continue  # a failed run may have ended before the case: judged by the run's own test
  fi
  if ! grep -qxE -- "$pattern" "${column_names[$column]}"; then
    echo "FAIL  $guide_name:$line, ${column_name[$column]} column: \`$name\` names no case"
    echo "      (none of ${column_source[$column]}): write the case's name as the program" \
         "prints it, or take it out of the line"
    failures=$((failures + 1))
  fi
done <"$work/map"
if [ "$e2e_status" -ne 0 ]; then
  echo "note: the end-to-end run failed (exit code $e2e_status), so the end-to-end column's names"
  echo "      were not looked for among its cases (its own test judges the run); its lines:"
  sed 's/^/      /' "$work/e2e.lines"
fi

for column in 1 2; do
  while IFS= read -r case; do
    group=${case%%: *}
    near=$(awk -F'\t' -v c="$column" -v g="$group: " \
             '$2 == c && index($3, g) == 1 && !seen[$1]++ { printf "%s%s", sep, $1; sep = ", " }' "$work/map")
    echo "FAIL  the ${column_name[$column]} case \"$case\" is named in no line of $guide_name's map"
    echo "      (\"Where each behaviour is judged\"): add \`$case\`, or a name with ... that covers it," \
         "to the ${column_name[$column]} column of the line of its behaviour${near:+ (lines naming other \"$group: \" cases: $near)}"
    failures=$((failures + 1))
  done < <(grep -vxE -f "$work/regex.$column" -- "${column_names[$column]}")
done

[ "$failures" -eq 0 ] || exit 1
echo "$guide_name's map names $(wc -l <"$work/map") cases or groups of them," \
     "$([ "$e2e_status" -eq 0 ] && echo "each of which there is" || echo "each in-process one there is")," \
     "and every one of the $(wc -l <"$work/inproc.names") in-process and $(wc -l <"$work/e2e.names")" \
     "end-to-end cases"

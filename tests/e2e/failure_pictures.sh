#!/usr/bin/env bash
# The end-to-end driver against a program whose texts are drawn wrong: it
# must fail its drawn cases, and each such case must name two pictures, the
# screen's and the expected, that netpbm's decoder (not our writer) reads as
# PNG files with a size, at least one of the two holding more than one
# colour.
#
#   failure_pictures.sh WINE_RUN WINE_ROOT E2E_DRIVER PROGRAM FOLDER TIME_LIMIT
set -u
[ $# -eq 6 ] || { echo "usage: failure_pictures.sh WINE_RUN WINE_ROOT E2E_DRIVER PROGRAM FOLDER TIME_LIMIT" >&2; exit 2; }
wine_run=$1 root=$2 driver=$3 program=$4 folder=$5 limit=$6

rm -rf "$folder"
mkdir -p "$folder"
log=$folder/driver.log
"$wine_run" --root "$root" --screen 1024x768 --time-limit "$limit" "$driver" "$program" \
  --pictures "$folder" >"$log" 2>&1
driver=$?
failed=0
fail() {
  echo "failure pictures: $*"
  failed=1
}

# The driver's lines end as Windows ends them.
lines=$(tr -d '\r' <"$log")
[ "$driver" -ne 0 ] || fail "the driver passed a program whose texts are in the system font"
grep -q '^FAIL  drawn: ' <<<"$lines" || fail "no drawn case failed"
# Each failing drawn case names its pictures among its details.
while IFS= read -r name; do
  fail "the failing case \"$name\" names no pictures"
done < <(awk '
  /^(ok|FAIL|n\/a) / || /^[0-9]+ passed/ { if (pending != "") print pending; pending = "" }
  /^FAIL  drawn: / { pending = substr($0, 7) }
  /^      pictures of the / { pending = "" }
  END { if (pending != "") print pending }' <<<"$lines")
# A note names the screen's picture, then the expected one.
notes=$(sed -n 's/^ *pictures of the .*: \(.*\) (on the screen), \(.*\) (expected)$/\1\n\2/p' <<<"$lines")
named=0
while IFS= read -r picture; do
  [ -n "$picture" ] || continue
  named=$((named + 1))
  if [ ! -f "$picture" ]; then
    fail "$picture is named but not there"
    continue
  fi
  if ! pngtopnm -verbose "$picture" >"$folder/decoded.ppm" 2>"$folder/decoder.log"; then
    fail "$picture does not decode: $(tr '\n' ' ' <"$folder/decoder.log")"
    continue
  fi
  read -r format width height < <(head -c 64 "$folder/decoded.ppm" | tr -s ' \n' '  ' | cut -d' ' -f1-3)
  colours=$(ppmhist -noheader "$folder/decoded.ppm" | wc -l)
  [ "$format" = P6 ] && [ "${width:-0}" -gt 0 ] && [ "${height:-0}" -gt 0 ] ||
    fail "$picture decodes as \"$format $width $height\", not a colour picture with a size"
  # The pair's expected picture may be of rows that hold no ink (the part
  # of a label that the client area cuts), not both of them.
  if [ $((named % 2)) -eq 1 ]; then
    first=$picture first_colours=$colours
  elif [ "$colours" -le 1 ] && [ "$first_colours" -le 1 ]; then
    fail "$first and $picture hold one colour each"
  fi
done <<<"$notes"
# Every picture in the folder is one that a case named.
left=$(find "$folder" -name '*.png' | wc -l)
[ "$left" -eq "$named" ] || fail "$left PNG files in $folder, $named named by the cases"

if [ "$failed" -ne 0 ]; then
  echo "failure pictures: the driver's lines are in $log"
  exit 1
fi
echo "failure pictures: $named pictures of the failing drawn cases, each decoded"

#!/usr/bin/env bash
# Makes the download, zelvimo-1.0-win32.zip: the program, the user's
# README.txt, the licence and SHA256SUMS. The same inputs give the same zip
# byte for byte (fixed member times, modes and order); the script makes it
# twice to show that, and checks the sums of what it unpacks, read from the
# CRLF lines of SHA256SUMS as a user's sha256sum reads them.
#
#   tools/dist.sh PROGRAM.exe OUTPUT_DIR
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
[ $# -eq 2 ] || { echo "usage: dist.sh PROGRAM.exe OUTPUT_DIR" >&2; exit 2; }
program=$1
out=$2
name=zelvimo-1.0-win32
members=(zelvimo.exe README.txt LICENSE SHA256SUMS)

# Member times: SOURCE_DATE_EPOCH when given, else the commit's time.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1767225600)}

# The texts are for Windows users: CRLF line ends, and README.txt in UTF-8
# with a byte-order mark, so that Notepad shows its French letters right
# whatever the system's code page. A file given, or standard input.
to_crlf() { sed 's/\r$//; s/$/\r/' "$@"; }

# Stages the members in $1 and zips them into $2.
make_zip() {
  local stage=$1 zip=$2
  rm -rf "$stage" "$zip"
  mkdir -p "$stage"
  cp "$program" "$stage/zelvimo.exe"
  { printf '\357\273\277'; to_crlf "$root/docs/README.txt"; } >"$stage/README.txt"
  to_crlf "$root/LICENSE" >"$stage/LICENSE"
  (cd "$stage" && sha256sum zelvimo.exe README.txt LICENSE | to_crlf >SHA256SUMS)
  chmod 644 "${members[@]/#/$stage/}"
  touch -d "@$epoch" "${members[@]/#/$stage/}"
  # -X: no owner or extended times; the zip's DOS times are local, so UTC.
  (cd "$stage" && TZ=UTC0 zip -X -D -q "$zip" "${members[@]}")
}

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$out/.work
make_zip "$work/first" "$out/$name.zip"
make_zip "$work/second" "$work/again.zip"
cmp "$out/$name.zip" "$work/again.zip" || { echo "dist: two zips of the same files differ" >&2; exit 1; }

rm -rf "$work/unpacked"
unzip -q "$out/$name.zip" -d "$work/unpacked"
# Every text line ends in CRLF, and every line of the sums is one that
# sha256sum reads (--strict: a line it cannot read fails).
for text in README.txt LICENSE SHA256SUMS; do
  if grep -q -v $'\r$' "$work/unpacked/$text"; then
    echo "dist: $text has a line without CRLF" >&2
    exit 1
  fi
done
(cd "$work/unpacked" && sha256sum --quiet --strict -c SHA256SUMS)
cmp "$program" "$work/unpacked/zelvimo.exe"
rm -rf "$work"

(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "dist: $out/$name.zip ($(stat -c %s "$out/$name.zip") B), the same twice, its sums verified"
cat "$out/$name.zip.sha256"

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

. "$here/zip-members.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$out/.work
zip_twice_and_check "$out/$name.zip" "$work" "$root" "$root/docs/README.txt" "zelvimo.exe=$program"
cmp "$program" "$work/unpacked/zelvimo.exe"
rm -rf "$work"

(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "dist: $out/$name.zip ($(stat -c %s "$out/$name.zip") B), the same twice, its sums verified"
cat "$out/$name.zip.sha256"

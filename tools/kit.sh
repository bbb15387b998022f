#!/usr/bin/env bash
# Makes the test kit, zelvimo-1.0-win32-tests.zip: the program, its runner
# and the parts the runner runs on anyone's Windows, the kit's README.txt
# and SHA256SUMS. Like the download, the same inputs give the same zip byte
# for byte; the script makes it twice to show that and checks its sums.
#
#   tools/kit.sh WIN32_TREE OUTPUT_DIR
#
# WIN32_TREE is the built Windows tree (build/win32): the program and the
# file test come from it, the runner and the drivers from
# the kit's own tree inside it (win32 thread model, Windows XP and later).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
[ $# -eq 2 ] || { echo "usage: kit.sh WIN32_TREE OUTPUT_DIR" >&2; exit 2; }
tree=$(cd "$1" && pwd)
out=$2
name=zelvimo-1.0-win32-tests
parts=$tree/tests/kit/parts

# Each member of the kit and where it comes from; the order is the zip's,
# and the five after the program are those built for Windows XP.
programs=(
  "zelvimo.exe=$tree/zelvimo.exe"
  "run-tests.exe=$parts/tests/kit/run-tests.exe"
  "e2e_driver.exe=$parts/tests/e2e/e2e_driver.exe"
  "soak_driver.exe=$parts/tests/soak/soak_driver.exe"
  "inproc_tests.exe=$parts/tests/inproc/inproc_tests.exe"
  "inproc_bare.exe=$parts/tests/inproc/inproc_bare.exe"
  "file_test.exe=$tree/tests/pe_tests.exe"
)

# What the parts built for Windows XP must not import: the calls that the
# posix thread model's runtime and kernel32's copy of psapi bring, which XP
# lacks (GetTickCount64 from Vista, K32GetProcessMemoryInfo from 7).
for program in "${programs[@]:1:5}"; do
  newer=$(i686-w64-mingw32-objdump -p "${program#*=}" |
          awk '$3 == "GetTickCount64" || $3 ~ /^K32/ { print $3 }' | tr '\n' ' ')
  if [ -n "$newer" ]; then
    echo "kit: ${program%%=*} is to run on Windows XP but imports $newer" >&2
    exit 1
  fi
done

# What the programs print names their sources from the project's top: no
# member may carry the path of the tree it was built from.
for program in "${programs[@]:1}"; do
  if grep -qF -- "$root/" "${program#*=}"; then
    echo "kit: ${program%%=*} holds the build machine's path $root/" >&2
    exit 1
  fi
done

. "$here/zip-members.sh"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$out/.kit-work
zip_twice_and_check "$out/$name.zip" "$work" "$root" "$root/tests/kit/README.txt" "${programs[@]}"
rm -rf "$work"
echo "kit: $out/$name.zip ($(stat -c %s "$out/$name.zip") B), the same twice, its sums verified"

#!/usr/bin/env bash
# Every in-process case runs in some test of the tree: a case whose name
# no add_inproc_test line of tests/inproc/CMakeLists.txt selects would pass
# run by hand and never run in make test. The prefixes are those lines'
# own, the names those that the program lists (--list), and a name is
# selected by a prefix as the program selects it: by its beginning.
#
#   every_case_runs_test.sh WINE_RUN WINE_ROOT INPROC_TESTS PREFIX...
set -u
[ $# -ge 4 ] || { echo "usage: every_case_runs_test.sh WINE_RUN WINE_ROOT INPROC_TESTS PREFIX..." >&2; exit 2; }
. "$(dirname "$0")/listed.sh"
names=$(listed "$1" "$2" "$3" --list) || { echo "$names"; exit 1; }
shift 3

# The cases that no prefix selects, by the group their name begins with.
declare -A unrun=()
while IFS= read -r name; do
  run=no
  for prefix in "$@"; do
    [ "${name:0:${#prefix}}" = "$prefix" ] && run=yes
  done
  [ "$run" = yes ] || unrun[${name%%:*}]+="      $name"$'\n'
done <<<"$names"

unrun_groups=0
while IFS= read -r group; do
  [ -n "$group" ] || continue
  unrun_groups=$((unrun_groups + 1))
  echo "FAIL  no ctest test runs the in-process cases that begin with \"$group\":"
  printf '%s' "${unrun[$group]}"
  echo "      add $group to an add_inproc_test line of tests/inproc/CMakeLists.txt," \
       "or a line add_inproc_test($group inproc_tests $group)"
done < <(printf '%s\n' "${!unrun[@]}" | sort)
[ "$unrun_groups" -eq 0 ] || exit 1
echo "every one of the $(wc -l <<<"$names") in-process cases runs in a test of this tree"

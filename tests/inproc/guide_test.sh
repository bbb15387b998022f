#!/usr/bin/env bash
# Every handled input is told to users: the words that the table of inputs
# (tests/support/inputs.h) gives each stand in README.md and in
# docs/README.txt, the guide in the download. A line break, indentation or
# Markdown's emphasis between them does not count, as a reader does not
# see it.
#
#   guide_test.sh WINE_RUN WINE_ROOT INPROC_TESTS GUIDE...
set -u
[ $# -ge 4 ] || { echo "usage: guide_test.sh WINE_RUN WINE_ROOT INPROC_TESTS GUIDE..." >&2; exit 2; }
. "$(dirname "$0")/listed.sh"
inputs=$(listed "$1" "$2" "$3" --guide) || { echo "$inputs"; exit 1; }
shift 3

failures=0
for guide in "$@"; do
  text=$(tr -s ' \t\r\n' '    ' <"$guide" | sed 's/\*\*//g; s/__//g')
  while IFS=$'\t' read -r input words; do
    if [ -z "$words" ]; then
      echo "FAIL  $input: no words for the users' guides in HandledInputs (tests/support/inputs.h)"
      failures=$((failures + 1))
    elif [[ "$text" != *"$words"* ]]; then
      echo "FAIL  $input: $(basename "$guide") does not say \"$words\""
      echo "      tell users of it in $guide, or give its row in tests/support/inputs.h the words the guide uses"
      failures=$((failures + 1))
    fi
  done <<<"$inputs"
done
[ "$failures" -eq 0 ] || exit 1
echo "every handled input ($(wc -l <<<"$inputs")) told of in $#: $*"

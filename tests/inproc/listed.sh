# What the in-process test program prints under one of its listing options
# (--list, --guide), its Windows line ends taken off, for the checks that
# read it; a failed or empty listing ends the check, saying so.
#
#   . listed.sh; text=$(listed WINE_RUN WINE_ROOT PROGRAM OPTION) || exit 1
listed() {
  local text status
  text=$("$1" --root "$2" --time-limit 60 "$3" "$4")
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "$(basename "$3") $4 failed (exit code $status)"
    return 1
  fi
  text=${text//$'\r'/}
  [ -n "$text" ] || { echo "$(basename "$3") $4 printed nothing"; return 1; }
  printf '%s\n' "$text"
}

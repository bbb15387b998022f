# What the downloads share, sourced by tools/dist.sh and tools/kit.sh: the
# texts turned Windows' way, the members staged, and a folder zipped so
# that the same files give the same zip byte for byte.

# The texts are for Windows users: CRLF line ends. A file given, or
# standard input.
to_crlf() { sed 's/\r$//; s/$/\r/' "$@"; }

# A users' text: UTF-8 with a byte-order mark, so that Notepad shows its
# French letters right whatever the system's code page.
users_text() { printf '\357\273\277'; to_crlf "$1"; }

# Member times: SOURCE_DATE_EPOCH when given, else the time of the last
# commit of the sources at $1. Where git cannot read it (no clone, or one
# that another user owns and git is not told to trust), this fails with
# git's own words rather than stamping a time that no commit has.
zip_epoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  elif ! git -C "$1" log -1 --format=%ct; then
    echo "$(basename "$0"): no commit time for the members in $1; set SOURCE_DATE_EPOCH for sources that are not a clone" >&2
    return 1
  fi
}

# Zips the members of the folder $1, in the order given, into $2, with
# fixed modes and times ($3, seconds since 1970).
zip_folder() {
  local stage=$1 zip=$2 epoch=$3
  shift 3
  rm -f "$zip"
  chmod 644 "${@/#/$stage/}"
  touch -d "@$epoch" "${@/#/$stage/}"
  # -X: no owner or extended times; the zip's DOS times are local, so UTC.
  (cd "$stage" && TZ=UTC0 zip -X -D -q "$zip" "$@")
}

# Stages in the folder $1 the programs (each NAME=PATH, in the zip's
# order), the users' README.txt made from the text $4, the licence of the
# sources at $3 and SHA256SUMS of them all, and zips them into $2 with the
# member times $5 (seconds since 1970).
stage_and_zip() {
  local stage=$1 zip=$2 root=$3 readme=$4 epoch=$5 program names=()
  shift 5
  rm -rf "$stage"
  mkdir -p "$stage"
  for program in "$@"; do
    cp "${program#*=}" "$stage/${program%%=*}"
    names+=("${program%%=*}")
  done
  names+=(README.txt LICENSE)
  users_text "$readme" >"$stage/README.txt"
  to_crlf "$root/LICENSE" >"$stage/LICENSE"
  (cd "$stage" && sha256sum "${names[@]}" | to_crlf >SHA256SUMS)
  zip_folder "$stage" "$zip" "$epoch" "${names[@]}" SHA256SUMS
}

# Fails, naming it, on a text line of the folder $1 without CRLF.
check_crlf() {
  local folder=$1 text
  shift
  for text in "$@"; do
    if grep -q -v $'\r$' "$folder/$text"; then
      echo "$(basename "$0"): $text has a line without CRLF" >&2
      return 1
    fi
  done
}

# Makes the zip $1 twice with stage_and_zip, in the work folder $2, of the
# sources at $3, the users' text $4 and the programs after it (each
# NAME=PATH), with the member times of zip_epoch, and fails unless both are
# the same; then unpacks it into $2/unpacked and checks that every text
# ends its lines in CRLF and that every line of the sums is one that
# sha256sum reads (--strict) and right.
zip_twice_and_check() {
  local zip=$1 work=$2 root=$3 readme=$4 epoch
  shift 4
  epoch=$(zip_epoch "$root") || return 1
  stage_and_zip "$work/first" "$zip" "$root" "$readme" "$epoch" "$@"
  stage_and_zip "$work/second" "$work/again.zip" "$root" "$readme" "$epoch" "$@"
  cmp "$zip" "$work/again.zip" || { echo "$(basename "$0"): two zips of the same files differ" >&2; return 1; }
  rm -rf "$work/unpacked"
  unzip -q "$zip" -d "$work/unpacked"
  check_crlf "$work/unpacked" README.txt LICENSE SHA256SUMS
  (cd "$work/unpacked" && sha256sum --quiet --strict -c SHA256SUMS)
}

#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and nothing
# when they are all there already.  Uses sudo when not run as root.
# The names hold on Debian 12 and 13 alike: where the release decides a
# version (clang's sanitizer and fuzzer runtime), the unversioned package
# that follows the release's own clang is named.
set -eu

packages=(
  cmake ninja-build make pkg-config g++
  googletest libgtest-dev libgmock-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
  wine wine32:i386 xvfb x11-utils fonts-liberation fonts-wine
  libfreetype-dev clang libclang-rt-dev
  jq zip unzip
  # pgrep and ps, with which the Wine runner and its tests find processes
  # (util-linux and mount, for its namespace, are in every Debian).
  procps
  # The Visual Studio dialect (clang-cl tree): clang-cl, lld-link and
  # llvm-rc of the release's own LLVM, and Wine's headers and import
  # libraries.
  clang-tools lld llvm libwine-dev:i386
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -q
as_root apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null

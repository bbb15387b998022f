#!/usr/bin/env bash
# Writes the seed inputs of the readout fuzzer into corpus/, in the input
# layout that readout_fuzzer.cpp describes. Run it again after a change of
# that layout and commit what it writes.
set -eu
cd "$(dirname "$0")/corpus"

u8() { printf "\\x$(printf %02x $(($1 & 255)))"; }
u32() { local v=$(($1 & 0xFFFFFFFF)); u8 $v; u8 $((v >> 8)); u8 $((v >> 16)); u8 $((v >> 24)); }

# Steps, in the order of the fuzzer's enum Step; fields in the order of its
# table: size X, size Y, position X, position Y, mouse X, mouse Y.
write_number() { u8 0; u8 "$1"; u32 "$2"; }                    # field, value
write_cells() { u8 1; u8 "$1"; u32 "$2"; u32 "$3"; u32 "$4"; u32 "$5"; }
append() { u8 2; u32 "$1"; }
append_piece() { u8 3; u8 ${#1}; printf '%s' "$1"; }
build() { u8 4; u32 "$1"; u32 "$2"; }

{ build 1024 768; write_number 0 492; write_number 1 373; write_number 2 262; write_number 3 184; } \
  >start-1024x768
{ write_number 4 600; write_number 5 400; write_number 4 12; write_number 5 345; } >mouse-then-press
{ write_number 2 -30; write_number 3 -40; write_number 0 65535; write_number 1 10000; } \
  >beyond-the-fields
{ write_number 0 1000; write_number 0 999; write_number 1 5070; write_number 1 8880; write_number 2 300; } \
  >stages-on-their-bounds
{ write_number 4 456; write_cells 4 1 2 3 10; write_cells 5 1 2 3 4294967286; } >cells-above-nine
{ build 1280 1024; build 5 0; build -1 2147483647; } >lines-for-other-screens
{ append 1005; append 80; append 5; append_piece "    Y = "; append 100; } >appended-numbers
{ build 9999 9999; append_piece "0123456789"; append 1234; append_piece "$(printf 'x%.0s' {1..60})"; } \
  >line-filled-to-its-end

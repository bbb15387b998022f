#!/usr/bin/env bash
# Writes the seed inputs of the program fuzzer into corpus/, in the input
# layout that program_fuzzer.cpp describes. Run it again after a change of
# that layout and commit what it writes.
set -eu
cd "$(dirname "$0")/corpus"

u8() { printf "\\x$(printf %02x $(($1 & 255)))"; }
u16() { u8 "$1"; u8 $(($1 >> 8)); }
u32() { u16 $(($1 & 65535)); u16 $((($1 >> 16) & 65535)); }
words() { echo $(((($2 & 65535) << 16) | ($1 & 65535))); }  # low, high

# Actions, in the order of the fuzzer's enum Action.
send() { u8 0; message "$@"; }
post() { u8 1; message "$@"; }
send_control() { u8 2; u8 "$1"; shift; message "$@"; }
cursor() { u8 4; u32 "$1"; u32 "$2"; }
move_mouse() { u8 5; u32 "$1"; u32 "$2"; }
move_window() { u8 6; u16 "$1"; u16 "$2"; }
resize() { u8 7; u16 "$1"; u16 "$2"; }
click_about() { u8 8; }
pump() { u8 9; }
screen_change() { u8 10; u16 "$1"; u16 "$2"; }
box() { u8 "$1"; }  # the number of actions while the box is open

# Messages by their index in HandledMessages, or from 0x80 on in
# OtherMessages, or raw numbers.
CREATE=0 DESTROY=1 MOVE=2 SIZE=3 COMMAND=4 MOUSEMOVE=5 LBUTTONDOWN=6
LBUTTONDBLCLK=0x80 SETFONT=0x82 QUIT=0x85
message() { u8 "$1"; u32 "$2"; u32 "$3"; }  # index, wParam, lParam
RAW=0xF0
raw() { u8 $RAW; u32 "$1"; u32 "$2"; u32 "$3"; }  # number, wParam, lParam
send_raw() { u8 0; raw "$@"; }
CLOSE=0x10
RESOLUTION_LABEL=3

{ u16 1024; u16 768; } >start-1024x768

{
  u16 0; u16 0
  move_mouse 600 400; move_mouse 600 400
  send $LBUTTONDOWN 1 "$(words 12 345)"
  resize 0 0; move_window -30 -40
} >empty-screen-mouse-and-press

{
  u16 10000; u16 65535
  move_mouse -5 2147483647; move_mouse -2147483648 10000
  send $SIZE 2 0xFFFFFFFF
  move_window 32767 -32768
} >huge-screen-far-places

{
  u16 800; u16 600
  send $COMMAND 101 0
  box 3
    move_mouse 321 123; resize 600 500
    send $COMMAND "$(words 101 0)" 0
    box 2
      post $LBUTTONDOWN 0 "$(words 9 8)"; pump
} >nested-about-boxes

{
  u16 1280; u16 1024
  post $SIZE 0 "$(words 492 373)"; post $MOVE 0 0
  cursor 10 20; post $MOUSEMOVE 0 0
  post $LBUTTONDOWN 1 "$(words 5 6)"; post $LBUTTONDBLCLK 1 "$(words 5 6)"
  post $COMMAND "$(words 101 0)" 0
  pump
  box 1
    move_mouse 11 21
} >posted-messages-and-a-box

{
  u16 1024; u16 768
  click_about; pump
  box 2
    send_control $RESOLUTION_LABEL $SETFONT 0 0
    send $CREATE 0 0
  screen_change 1280 1024
  send $DESTROY 0 0
  send_raw $CLOSE 0 0
  move_mouse 1 1
} >about-button-then-close

{
  u16 640; u16 480
  post $QUIT 7 0; pump
  move_mouse 100 200
} >quit-posted-by-another

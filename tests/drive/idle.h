// The program with nothing to do waits for its next message: over an idle
// second it takes next to no processor time. One case, judged by the
// end-to-end driver and by the soak after its rounds.
#pragma once

#include "session.h"

// The window, and the processor time (user and kernel together) that the
// program, and the thread of its loop, may take in it once it has answered
// everything and waits for input. Waiting, the sound program took none
// that the clock shows (0 ms in every run here, Wine 8, on a machine
// shared by eight test runs; the clock counts in steps of 10 ms under
// Wine, 15.6 ms on Windows), and a load on the machine does not make a
// waiting program busy. A loop that polls with PeekMessageA instead took
// 360 to 380 ms of its thread's time here, under Wine, whose server does
// much of that work; a paint that never ends 440 to 570 ms; on Windows a
// loop that polls takes the whole second of a core. The bound leaves room
// for a few steps of the clock, and stays far below a loop that polls even
// when the load leaves it a fifth of what it took here. A timer that wakes
// the program takes too little to show; the in-process idle case sees it.
constexpr DWORD IdleWindowMs = 1000;
constexpr int IdleProcessorBoundMs = 50;

void CheckIdleProcessor(const Program& program);

// The program with nothing to do waits for its next message: over an idle
// second it takes next to no processor time. One case, judged by the
// end-to-end driver and by the soak after its rounds.
#pragma once

#include "session.h"

// The window, and the processor time (user and kernel together) that the
// program may take in it once it has answered everything and waits for
// input. Waiting, the sound program took none that the clock shows (0 ms
// in every run here, Wine 8, eight runs at once; the clock counts in steps
// of 10 ms under Wine, 15.6 ms on Windows), and a load on the machine does
// not make a waiting program busy. A loop that polls with PeekMessageA
// instead took 370 ms here, under Wine, whose server does much of that
// work; on Windows it takes the whole second of a core. The bound leaves
// room for a few steps of the clock, and stays far below a loop that polls
// even when the load leaves it a third of a processor.
enum { IdleWindowMs = 1000 };
enum { IdleProcessorBoundMs = 50 };

void CheckIdleProcessor(const Program& program);

// The platform's numbers read from what it does with a window of the
// program's size and style, centred on the screen: its client area, its
// hit-test codes along the caption and the edges, the sizes a resize ends
// at, the places of its minimised and maximised states, the work area.
// Windows only; the scenario recorder writes them at the head of its
// record, and the measures test checks the simulation's arithmetic on them.
#pragma once

#include "tests/scenarios/record.h"

PlatformHead ReadPlatform();
// The frame's numbers of a window of the program's style where it is not
// minimised or maximised: its frame, caption, caption parts and corners.
// Read through the default procedure and the window's rectangles alone,
// so no message reaches the window's own procedure.
void ReadFrame(HWND window, SimMeasures& m);

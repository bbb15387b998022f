// What the simulation takes from the platform, and the arithmetic it does
// with those numbers: where a window's frame, caption and client area are,
// which part a point is on, the tracking sizes, and the minimised and
// maximised places. The numbers are a set of the run's (sim_control.h sets
// it; a scenario takes the one its Windows record measured); the
// arithmetic is plain C++ on the platform's own types, so that a Windows
// test program checks it against the platform at the platform's own
// numbers (tests/scenarios/measures_test.cpp).
#pragma once

#include "platform/platform.h"

struct SimMeasures {
    // A top-level window's frame with WS_THICKFRAME, each side, and its
    // caption with WS_CAPTION; the caption's last row is a line of no part.
    int frame;
    int caption;
    // The caption's icon (the system menu) after the frame on the left,
    // and its three buttons before the frame on the right, from the right:
    // close, maximise, minimise.
    int iconWidth;
    int closeWidth;
    int maximiseWidth;
    int minimiseWidth;
    // How far the frame's corners, which size both ways, reach from the
    // window's corner along the left and right edges, and along the top
    // and bottom edges.
    int cornerAlongSides;
    int cornerAlongEnds;
    // The tracking sizes: at least the smallest, at most the screen and
    // this margin each way.
    int smallestTrackWidth;
    int smallestTrackHeight;
    int trackMargin;
    // The bands along the screen's edges outside the work area (a
    // taskbar's), each as thick as given.
    int reservedLeft, reservedTop, reservedRight, reservedBottom;
    // A minimised window's size, and where it goes: parked off the screen
    // at (-32000, -32000) where the desktop has a taskbar, or else at the
    // work area's bottom-left corner.
    int minimisedWidth;
    int minimisedHeight;
    bool minimisedParked;
    // Whether the window under a still cursor hears of it as of a movement
    // when a window moves, is resized or changes state, or a message box
    // opens (Windows, Wine 10), or only when another window comes under the
    // cursor (Wine 8).
    bool stillCursorHearsOfChanges;
};

namespace sim {

// Where minimised windows are parked where the desktop has a taskbar.
const int ParkedPlace = -32000;

int FrameWidth(const SimMeasures& m, DWORD style);     // each side; none for a child
int CaptionHeight(const SimMeasures& m, DWORD style);  // none for a child
// The client area of a window that is not minimised, on the screen, and
// its size, never negative.
RECT ClientArea(const SimMeasures& m, DWORD style, const RECT& outer);
POINT ClientExtent(const SimMeasures& m, DWORD style, const RECT& outer);
// WM_NCHITTEST's answer for a screen point and the window's outer rectangle.
LRESULT HitTestCode(const SimMeasures& m, DWORD style, const RECT& outer, POINT point);
// The outer size a top-level window gets when it asks for width x height.
POINT TrackedSize(const SimMeasures& m, POINT screen, int width, int height);
RECT WorkArea(const SimMeasures& m, POINT screen);
RECT MinimisedRect(const SimMeasures& m, POINT screen);
// The work area for the client area and caption, the frame beyond it.
RECT MaximisedRect(const SimMeasures& m, DWORD style, POINT screen);

}  // namespace sim

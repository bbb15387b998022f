// What the simulation takes from the platform, measured under Wine 8.0
// and checked there again by every `make test` (tests/scenarios/
// measures_test.cpp): plain numbers, so that the simulation and that
// Windows test program both include this one header.
#pragma once

namespace measures {

enum : int {
    // A top-level window's frame with WS_THICKFRAME, each side, and its
    // caption with WS_CAPTION: 500 x 400 outside is 492 x 373 inside.
    FrameBorder = 4,
    CaptionHeight = 19,
    // The tracking sizes: at most the screen and this much each way, at
    // least the smallest.
    TrackMargin = 12,
    SmallestTrackWidth = 112,
    SmallestTrackHeight = 27,
    // Where Wine's desktop keeps a minimised window: this bar at the
    // screen's bottom-left corner (Windows puts it elsewhere).
    IconicWidth = 160,
    IconicHeight = 24,
    // The frame's corners, which size both ways, reach this far along each
    // edge from the window's corner.
    CornerReach = 22,
    // The caption's icon (the system menu) after the frame on the left and
    // its three buttons before the frame on the right, close, maximise and
    // minimise from the right: this wide each.
    CaptionButtonWidth = 18,
};

}  // namespace measures

// The platform calls of one build of the panel, generated from the panel's
// table in its order, so that the host tests that check a build (the panel
// alone, the program's start) state each control once, in the table.
#pragma once

#include "tests/support/panel_layout.h"
#include "tests/support/sequence.h"

#include <functional>
#include <vector>

// What a build does for one part before the part's control is finished: the
// old control destroyed and the new one made, and whatever the platform
// does on the way.
typedef std::function<std::vector<ExpectedCall>(int part)> PartReplaced;

// The texts of a panel built at a start on a 1024 x 768 screen, where the
// window is asked for at (262, 184) and gets a client area of 492 x 373: a
// readout label's line as the handlers have written it by then (the
// position line only once the window has moved), any other part's fixed
// text.
const char* StartText(int part, bool moved);

// The font as the program gives it: the stock GUI font, fetched anew for
// every control, with a redraw.
std::vector<ExpectedCall> FontGiven(int window);

// One build: for each part what replaced gives, then what the new control
// (named by window(part)) is sent: the frame is shown and given the font,
// the banner gets picture, every other control the font. With no end
// marker, so that a caller can go on.
std::vector<ExpectedCall> PanelBuildCalls(const PartReplaced& replaced,
                                          const std::function<int(int part)>& window,
                                          LPARAM picture);

// What the running program's panel must show, as every outside driver
// judges it: the readout lines byte for byte and where the controls lie.
// The lines themselves are in tests/support/readout_lines.h.
#pragma once

#include "session.h"
#include "verdict.h"
#include "tests/support/panel_layout.h"
#include "tests/support/program_texts.h"

#include <string>

// The lines as they must read, byte for byte.
std::string SizeLine(SIZE client);
std::string PositionLine(POINT corner);
std::string MouseLine(POINT point);

// A mouse line whose fields hold the four digits of some place.
bool ShowsSomePlace(const std::string& line);

// Where the panel's corner lies for a client area.
POINT PanelCorner(SIZE client);

SIZE ClientAreaSize(HWND window);

// Where a panel part belongs in a client area of that size.
RECT PanelPartPlace(int index, SIZE client);

// Seven visible children: the panel is complete.
bool PanelComplete(HWND window);

// The panel's control index as window's children stand now, null if there
// is no such child; and its text, empty then.
HWND PanelControl(HWND window, int index);
std::string PanelText(HWND window, int index);

// The line that the resolution, size or position label must show for the
// window as it stands now.
std::string ExpectedLine(HWND window, int label);

// The resolution, size and position lines that window's panel shows, each
// against the line it must show as the window stands now.
void ExpectFixedReadouts(Findings& f, HWND window);

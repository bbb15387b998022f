// What the running program's panel must show, as every outside driver
// judges it: the readout lines byte for byte and where the controls lie.
#pragma once

#include "session.h"
#include "tests/support/panel_layout.h"

#include <string>

// A readout field: four digits, values beyond either end shown as the end.
std::string Field(long value);

// The lines as they must read, byte for byte.
std::string ReadoutLine(const char* caption, const std::string& x, const std::string& y);
std::string ResolutionLine(int width, int height);
std::string SizeLine(SIZE client);
std::string PositionLine(POINT corner);
std::string MouseLine(POINT point);
extern const std::string BlankMouseLine;  // before the first mouse message

// The bytes the resolution line starts with, up to its width's digits.
extern const char ResolutionPrefix[];

// Where each of a template line's two digit fields starts.
size_t FieldX(const char* caption);
size_t FieldY(const char* caption);

// A mouse line whose fields hold the four digits of some place.
bool ShowsSomePlace(const std::string& line);

// Where the panel's corner lies for a client area.
POINT PanelCorner(SIZE client);

SIZE ClientSize(HWND window);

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

// The panel as every test layer expects it: its seven controls in the order
// they are made, placed from the panel's corner. The in-process harness,
// the drivers of the real program and the benchmark's least program all
// read this one table: moving a control is one edit here.
#pragma once

#include "tests/support/readout_lines.h"

#include <stdint.h>

enum PanelChild {
    InfoFrame,
    AboutButton,
    Banner,
    ResolutionLabel,
    SizeLabel,
    PositionLabel,
    MouseLabel,
    PanelChildren
};

struct PanelPart {
    const char* role;       // how a report names it
    const char* className;  // as created; the system reports it in mixed case
    const char* text;       // its fixed text; for a readout label, how its line starts blank
    uint32_t exStyle;
    uint32_t style;
    int x, y, width, height;  // from the panel's corner
    int id;
};

// Both axes of the centring subtract this, the vertical one too.
enum { PanelSpan = 300 };

// The About button's identifier, which its commands carry.
constexpr int AboutButtonId = 101;

// WS_CHILD | WS_VISIBLE with BS_GROUPBOX, WS_BORDER, SS_BITMAP and
// SS_LEFTNOWORDWRAP; WS_EX_CLIENTEDGE for the banner.
constexpr PanelPart PanelParts[PanelChildren] = {
    {"frame", "BUTTON", "Les Informations Relatives: ", 0, 0x50000007, 0, 0, 300, 100, 0},
    {"About button", "BUTTON", "&A Propos...", 0, 0x50800000, 205, 245, 95, 25, AboutButtonId},
    {"banner", "STATIC", "", 0x200, 0x5000000E, 0, 125, 300, 100, 0},
    {"resolution label", "STATIC", ResolutionPrefix, 0, 0x5000000C, 10, 20, 250, 15, 0},
    {"size label", "STATIC", SizeTemplate.blank, 0, 0x5000000C, 10, 40, 250, 15, 0},
    {"position label", "STATIC", PositionTemplate.blank, 0, 0x5000000C, 10, 60, 250, 15, 0},
    {"mouse label", "STATIC", MouseTemplate.blank, 0, 0x5000000C, 10, 80, 250, 15, 0},
};

// Readout labels hold lines; the other controls keep their fixed texts.
inline bool IsReadoutLabel(int index)
{
    return index >= ResolutionLabel;
}

// The template of a readout label's line; the resolution label, whose line
// is assembled, and the other controls have none.
inline const ReadoutTemplate* TemplateOf(int index)
{
    switch (index) {
    case SizeLabel:
        return &SizeTemplate;
    case PositionLabel:
        return &PositionTemplate;
    case MouseLabel:
        return &MouseTemplate;
    }
    return nullptr;
}

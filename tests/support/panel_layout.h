// The panel as every test layer expects it: its seven controls in the order
// they are made, placed from the panel's corner. Plain numbers, so that the
// host tests, the Windows drivers and the benchmark's least program all
// read this one table.
#pragma once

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
    const char* text;       // its fixed text; for a readout label, the line's caption
    uint32_t exStyle;
    uint32_t style;
    int x, y, width, height;  // from the panel's corner
    int id;
};

// Both axes of the centring subtract this, the vertical one too.
enum { PanelSpan = 300 };

// WS_CHILD | WS_VISIBLE with BS_GROUPBOX, WS_BORDER, SS_BITMAP and
// SS_LEFTNOWORDWRAP; WS_EX_CLIENTEDGE for the banner; 101 is the About
// button's identifier.
const PanelPart PanelParts[PanelChildren] = {
    {"frame", "BUTTON", "Les Informations Relatives: ", 0, 0x50000007, 0, 0, 300, 100, 0},
    {"About button", "BUTTON", "&A Propos...", 0, 0x50800000, 205, 245, 95, 25, 101},
    {"banner", "STATIC", "", 0x200, 0x5000000E, 0, 125, 300, 100, 0},
    {"resolution label", "STATIC", "R\xE9solution de l'Ecran:", 0, 0x5000000C, 10, 20, 250, 15, 0},
    {"size label", "STATIC", "Taille de la Fen\xEAtre:", 0, 0x5000000C, 10, 40, 250, 15, 0},
    {"position label", "STATIC", "Position de la Fen\xEAtre:", 0, 0x5000000C, 10, 60, 250, 15, 0},
    {"mouse label", "STATIC", "Coordonn\xE9" "es de la Souris:", 0, 0x5000000C, 10, 80, 250, 15, 0},
};

// Readout labels hold lines; the other controls keep their fixed texts.
inline bool IsReadoutLabel(int index)
{
    return index >= ResolutionLabel;
}

// Every window message that the simulation or a scenario's record names:
// its name, its number, and whether the simulation models it. One table for
// the simulation's message numbers (sim_windows.h), the names in every
// failure listing, the record's lines and what the scenario comparison
// compares. Plain C++ with no platform types, so that the Windows side of
// the scenarios reads it as well as the host.
#pragma once

enum SimMessageModel {
    // The simulation's rules (sim_control.h) say when it sends the message,
    // or that it does not: a record's line of it is compared.
    SimModelled,
    // The platform sends it and the simulation does not model it
    // (activation, focus, non-client calculation, position changes) or
    // only ever gets it from a test: named in listings, and left out of the
    // comparison.
    SimNamedOnly,
};

#define SIM_MESSAGES(X)                                  \
    X(WM_NULL, 0x0000, SimNamedOnly)                     \
    X(WM_CREATE, 0x0001, SimModelled)                    \
    X(WM_DESTROY, 0x0002, SimModelled)                   \
    X(WM_MOVE, 0x0003, SimModelled)                      \
    X(WM_SIZE, 0x0005, SimModelled)                      \
    X(WM_ACTIVATE, 0x0006, SimNamedOnly)                 \
    X(WM_SETFOCUS, 0x0007, SimNamedOnly)                 \
    X(WM_KILLFOCUS, 0x0008, SimNamedOnly)                \
    X(WM_GETTEXT, 0x000D, SimModelled)                   \
    X(WM_GETTEXTLENGTH, 0x000E, SimNamedOnly)            \
    X(WM_PAINT, 0x000F, SimModelled)                     \
    X(WM_CLOSE, 0x0010, SimModelled)                     \
    X(WM_QUIT, 0x0012, SimNamedOnly)                     \
    X(WM_ERASEBKGND, 0x0014, SimModelled)                \
    X(WM_SHOWWINDOW, 0x0018, SimNamedOnly)               \
    X(WM_ACTIVATEAPP, 0x001C, SimNamedOnly)              \
    X(WM_SETCURSOR, 0x0020, SimModelled)                 \
    X(WM_MOUSEACTIVATE, 0x0021, SimNamedOnly)            \
    X(WM_GETMINMAXINFO, 0x0024, SimNamedOnly)            \
    X(WM_SETFONT, 0x0030, SimNamedOnly)                  \
    X(WM_WINDOWPOSCHANGING, 0x0046, SimNamedOnly)        \
    X(WM_WINDOWPOSCHANGED, 0x0047, SimNamedOnly)         \
    X(WM_GETICON, 0x007F, SimNamedOnly)                  \
    X(WM_NCCREATE, 0x0081, SimModelled)                  \
    X(WM_NCDESTROY, 0x0082, SimNamedOnly)                \
    X(WM_NCCALCSIZE, 0x0083, SimNamedOnly)               \
    X(WM_NCHITTEST, 0x0084, SimModelled)                 \
    X(WM_NCPAINT, 0x0085, SimNamedOnly)                  \
    X(WM_NCACTIVATE, 0x0086, SimNamedOnly)               \
    X(WM_NCMOUSEMOVE, 0x00A0, SimModelled)               \
    X(WM_NCLBUTTONDOWN, 0x00A1, SimModelled)             \
    X(WM_NCLBUTTONUP, 0x00A2, SimModelled)               \
    X(WM_KEYDOWN, 0x0100, SimNamedOnly)                  \
    X(WM_COMMAND, 0x0111, SimModelled)                   \
    X(WM_SYSCOMMAND, 0x0112, SimNamedOnly)               \
    X(WM_TIMER, 0x0113, SimNamedOnly)                    \
    X(WM_ENTERIDLE, 0x0121, SimNamedOnly)                \
    X(WM_UNINITMENUPOPUP, 0x0125, SimNamedOnly)          \
    X(WM_CTLCOLORBTN, 0x0135, SimModelled)               \
    X(WM_CTLCOLORSTATIC, 0x0138, SimModelled)            \
    X(STM_SETIMAGE, 0x0172, SimNamedOnly)                \
    X(WM_MOUSEMOVE, 0x0200, SimModelled)                 \
    X(WM_LBUTTONDOWN, 0x0201, SimModelled)               \
    X(WM_LBUTTONUP, 0x0202, SimModelled)                 \
    X(WM_LBUTTONDBLCLK, 0x0203, SimNamedOnly)            \
    X(WM_RBUTTONDOWN, 0x0204, SimNamedOnly)              \
    X(WM_PARENTNOTIFY, 0x0210, SimModelled)              \
    X(WM_CAPTURECHANGED, 0x0215, SimNamedOnly)           \
    X(WM_MOVING, 0x0216, SimNamedOnly)                   \
    X(WM_ENTERSIZEMOVE, 0x0231, SimNamedOnly)            \
    X(WM_EXITSIZEMOVE, 0x0232, SimNamedOnly)             \
    X(WM_IME_SETCONTEXT, 0x0281, SimNamedOnly)           \
    X(WM_IME_NOTIFY, 0x0282, SimNamedOnly)               \
    X(WM_MOUSELEAVE, 0x02A3, SimNamedOnly)               \
    X(WM_DWMNCRENDERINGCHANGED, 0x031F, SimNamedOnly)    \
    X(WM_USER, 0x0400, SimNamedOnly)

struct SimMessageEntry {
    unsigned number;
    const char* name;
    SimMessageModel model;
};

#define SIM_MESSAGE_ENTRY(name, number, model) {number, #name, model},
constexpr SimMessageEntry SimMessageTable[] = {SIM_MESSAGES(SIM_MESSAGE_ENTRY)};
#undef SIM_MESSAGE_ENTRY

// The table's entry for the number, or null for a message it does not name.
inline const SimMessageEntry* SimFindMessage(unsigned number)
{
    for (const SimMessageEntry& entry : SimMessageTable) {
        if (entry.number == number)
            return &entry;
    }
    return nullptr;
}

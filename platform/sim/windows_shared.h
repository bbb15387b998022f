// What the simulation's window files share among themselves: the window
// table, and the routines that one of them offers the others.
#pragma once

#include "platform/sim/sim_state.h"

namespace sim {

const int WindowCapacity = 64;  // fits the slot number in the handle's low byte

struct Placement {
    int x, y, width, height;
};

struct WindowSlot {
    bool live;
    bool destroying;       // DestroyWindow is under way for it
    uintptr_t generation;  // counts the slot's uses; never reset
    Placement restored;    // where a minimised or maximised window goes back to
    SimWindow window;
};

// Which slots hold a window is window_table.cpp's alone to change; the
// others change only what a live window holds (its place, size, state,
// font and picture).
extern WindowSlot WindowSlots[WindowCapacity];

// window_table.cpp: a window's slot, null unless the window exists; the
// end of a window by request, as DestroyWindow and WM_CLOSE do it.
WindowSlot* FindSlot(HWND window);
void DestroyByRequest(HWND window);

// classes.cpp: the registered class of that name, null if none; the names
// of the system control classes, which cannot be registered again.
const WNDCLASSEXA* FindClassRecord(const char* name);
bool IsSystemClass(const char* name);
void ResetClasses();

// geometry.cpp: the frame and the client area.
bool IsTopLevel(const SimWindow& w);
LPARAM ClientSizeParam(const SimWindow& w);    // WM_SIZE's lParam
LPARAM ClientOriginParam(const SimWindow& w);  // WM_MOVE's lParam
void KeepTrackingSize(SimWindow& w);
LRESULT HitTest(HWND window, LPARAM lParam);  // WM_NCHITTEST's answer

// default_procedure.cpp: what a system control does with a message.
LRESULT SystemControl(SimWindow& w, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace sim

// What the parts of the simulation share among themselves; tests use
// sim_control.h instead.
#pragma once

#include "platform/sim/sim_control.h"

namespace sim {

// A log entry being filled. The log may be cleared while the call is still
// running (a test's action inside a message box does that), so the entry is
// written at the end only if it is still the same one.
struct LoggedCall {
    SimCall* entry;  // scratch storage when the log is full
    unsigned epoch;
};

LoggedCall BeginCall(SimFunction function);
// The same for a call that carries a message.
LoggedCall BeginMessageCall(SimFunction function, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam);
// The entry of a call still under way, or null if the log has been cleared
// or the call was dropped.
SimCall* StillLogged(const LoggedCall& call);
void EndCall(const LoggedCall& call, LRESULT result);

struct LoggedDelivery {
    SimDelivery* entry;
    unsigned epoch;
};

LoggedDelivery BeginDelivery(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             SimRoute route);
void EndDelivery(const LoggedDelivery& delivery, LRESULT result);

// Copies a string into fixed storage, noting a fault if it does not fit;
// false for a null string.
bool KeepText(char* storage, size_t capacity, const char* text);
// A resource name as the log shows it: the string, or "#n" for a number.
bool KeepResourceName(char* storage, size_t capacity, const char* name);

// Names of classes and resources compare without regard to letter case.
bool SameName(const char* a, const char* b);

void Fault(const char* what);

// Hands a message to a window: its class procedure (logged as a delivery)
// or the behaviour of its system control. Nothing for a window that does
// not exist.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, SimRoute route);
bool WindowExists(HWND window);
void DestroyNow(HWND window);

int OpenBoxes();
// A top-level window has moved, been resized or changed state: on a
// platform whose still cursor hears of that, the window under the cursor
// hears of it on the loop's next empty queue.
void WindowsChanged();
POINT CursorPos();
void SetCursor(POINT place);  // where the user's mouse input takes the cursor
POINT ScreenExtent();  // width and height, as GetSystemMetrics reports them
const SimMeasures& Measures();  // the platform's numbers for this run

// The visible top-level window of a registered class that a screen point
// falls on, the last created if several do; null if none.
HWND WindowAt(POINT point);
// A screen point in the client coordinates of a window.
POINT ClientPoint(HWND window, POINT screen);

void ResetLog();
void ResetWindows();
void ResetMessages();

}  // namespace sim

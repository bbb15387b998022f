// Driving the real program from outside, as a user would: starting it,
// finding its windows, moving and pressing the mouse, reading the screen.
// Shared by the end-to-end driver, the soak, the benchmark and the
// screenshot helper.
#pragma once

#include "windows_api.h"

#include "picture.h"

#include <stdint.h>

#include <string>
#include <vector>

// How long any awaited result may take before it counts as missing. Generous,
// because a loaded machine is slow, and only a failing run ever waits it out.
enum { ResultDeadlineMs = 5000 };

// What the waits may spend that come to their deadline: a budget, which
// each case has of its own (see Case), and the run outside any case. Once
// it is spent, every wait looks once: a program that answers nothing then
// costs each case no more than its budget and a run no more than their
// sum, which fits in its time limit; else it would wait out one deadline
// per wait, and the run would end by its limit without saying what it
// waited for.
enum { RunDeadlinesMs = 4 * ResultDeadlineMs };

// How long the next wait may take: ResultDeadlineMs, or what the budget has
// left if that is less; 0 once it is spent. And a wait that came to its
// deadline, spending it.
DWORD DeadlineLeft();
void DeadlineReached(DWORD deadlineMs);

// Makes the waits that follow spend *leftMs, or the run's budget for null,
// and gives back the budget that they would have spent.
DWORD* SpendFrom(DWORD* leftMs);

// The program whose end the waits watch, if any: once its process has
// ended, nothing it could still show is worth waiting for, and a run with a
// program that crashed ends at once, each case saying what it found.
struct Program;
void WatchProgram(const Program* program);
bool WatchedProgramEnded();

// Polls until ready() holds or the deadline passes, at most what the budget
// has left; says whether it held. Once the budget is spent, or the watched
// program has ended, it looks once.
template <class Ready>
bool WaitFor(Ready ready, DWORD deadlineMs = ResultDeadlineMs)
{
    const DWORD left = DeadlineLeft();
    if (left == 0 || WatchedProgramEnded())
        return ready();
    if (deadlineMs > left)
        deadlineMs = left;
    const DWORD start = GetTickCount();
    while (!ready()) {
        if (GetTickCount() - start > deadlineMs) {
            DeadlineReached(deadlineMs);
            return ready();
        }
        if (WatchedProgramEnded())
            return ready();
        Sleep(10);
    }
    return true;
}

struct Program {
    PROCESS_INFORMATION process;
    HWND window;  // its main window, once found
};

// A path as the program's own system understands it: Unix paths, as the
// tests hand them over, name the drive that maps the whole file system.
std::string WindowsPath(const std::string& path);
// And back: a path on that drive as the Unix side names it, for a reader of
// the log.
std::string HostPath(std::string path);

// Starts exe with the given argument text and asks for the show state
// showState through STARTF_USESHOWWINDOW, as a shell or a shortcut does.
bool StartProgram(const char* exe, const char* arguments, WORD showState, Program& program);
// Starts exe with no arguments and no show state, as a double-click in a
// file window does.
bool StartAsDoubleClick(const char* exe, Program& program);

// The program's first visible top-level window of class className, null if
// it has none yet; and the same awaited.
HWND FindTopLevel(const Program& program, const char* className);
HWND WaitForTopLevel(const Program& program, const char* className);

// The program's top-level windows of class className, visible ones only.
std::vector<HWND> TopLevelWindows(DWORD processId, const char* className);

// The direct children of parent, topmost first.
std::vector<HWND> ChildWindows(HWND parent);

std::string WindowText(HWND window);  // as Windows-1252 bytes
std::string ClassName(HWND window);

// The input state that the system keeps for a thread (its active window,
// the window holding the mouse's capture, its menu mode); false where it
// cannot be read.
bool ThreadInputState(DWORD thread, GUITHREADINFO& state);

// Closes the main window as its close box does and waits for the process to
// end; exitCode gets its exit code, or STILL_ACTIVE if it did not end.
void CloseProgram(Program& program, DWORD& exitCode);

// Ends whatever is left of the program, after a run that went wrong.
void AbandonProgram(Program& program);

// Mouse input through the system's input queue, in screen coordinates.
// MoveMouse says whether the cursor got there.
bool MoveMouse(POINT screen);
// One movement, not watched: under Wine the cursor may end a step behind,
// which a caller that needs the place must look for.
void SendMove(POINT screen);
// Whether the cursor is at that place now.
bool CursorAt(POINT screen);
// A button going down or up at a place: MOUSEEVENTF_LEFTDOWN and the like.
void SendMouseButton(POINT screen, DWORD buttonFlags);
void PressLeftButton(POINT screen);
void ReleaseLeftButton(POINT screen);

// The program's About boxes that are open now.
std::vector<HWND> AboutBoxes(const Program& program);

// Sets a box aside, towards the work area's lower right corner, as a user
// would drag it off the window; a box opened from within another goes
// depth steps further up and left, so that neither hides the other.
void MoveAside(HWND box, int depth);

// What a pointer over the window must stay off: the About button and every
// open About box.
std::vector<RECT> Obstacles(const Program& program, HWND aboutButton);

// Whether all of area lies over what the screen shows of the window's
// client area, a little inside its edges, and clear of every obstacle.
bool FreeArea(const Program& program, const RECT& area, const std::vector<RECT>& obstacles);

// Screen and client rectangles of a window.
RECT ScreenRect(HWND window);
RECT ClientRectOnScreen(HWND window);
RECT ScreenBounds();
// The part of the screen that the system's bars (a taskbar) leave to the
// windows: the whole screen where there are none. Only there does the
// screen surely show a window, whatever the bars cover.
RECT WorkArea();

// What the screen shows of the window's client area: its part in the work
// area.
RECT VisibleClientArea(HWND window);

bool Contains(const RECT& outer, const RECT& inner);

// A copy of part of the screen.
Picture CaptureScreen(const RECT& area);

// A bitmap for a DC compatible with the screen's, of 32-bit pixels, top row
// first, as a Picture holds them; bits gets where its pixels lie.
HBITMAP TopDownBitmap(HDC screen, int width, int height, void*& bits);

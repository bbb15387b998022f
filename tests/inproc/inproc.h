// The program's own code run in this process, case after case, under the
// platform itself: each case is a row of actions and of what the platform
// must be seen doing meanwhile, recorded through the thread's hooks and
// compared by one routine with the row's tables.
#pragma once

#include "app/app.h"
#include "tests/support/panel_layout.h"
#include "keyboard.h"
#include "verdict.h"

#include <string>
#include <vector>

// ---- What is recorded ---------------------------------------------------------

// One thing the platform was seen doing, in the order it happened.
enum Kind {
    Message,     // a message at the main window's procedure
    Made,        // a control of the main window created
    Gone,        // a control of the main window destroyed
    Font,        // WM_SETFONT at a control
    Picture,     // STM_SETIMAGE at a control
    Text,        // WM_SETTEXT at a control: what SetWindowTextA sends
    BoxOpened,   // an About box created
    Panel,       // expected only: a whole build of the panel, spelt out when compared
    EndOfLog
};

// What an expected entry looks at; the rest of the record may be anything.
enum Flags : unsigned {
    Sent = 1,            // a message sent, with its result; else one posted and taken
    CheckW = 2,
    CheckL = 4,
    CheckResult = 8,
    StartClient = 16,    // lParam, or the panel's client area: that of a window of the start's size
    Rebuild = 32,        // a panel build over an older panel, each old control destroyed first
};

// An entry of an expected table. For a message: its number, wParam, lParam
// and result; for a control: its part (panel_layout.h); for a panel build
// the client area it centres in; for a text the two numbers of the line.
struct Expect {
    Kind kind;
    unsigned flags;
    UINT message;
    int part;
    long a, b;
    LRESULT result;
};

constexpr Expect Msg(UINT message, unsigned flags, long wParam = 0, long lParam = 0,
                     LRESULT result = 0)
{
    return Expect{Message, flags, message, -1, wParam, lParam, result};
}
constexpr Expect Build(unsigned flags, long width = 0, long height = 0)
{
    return Expect{Panel, flags, 0, -1, width, height, 0};
}
constexpr Expect Line(int part, long x, long y)
{
    return Expect{Text, 0, 0, part, x, y, 0};
}
constexpr Expect Box()
{
    return Expect{BoxOpened, 0, 0, -1, 0, 0, 0};
}
constexpr Expect End = {EndOfLog, 0, 0, -1, 0, 0, 0};

// A MessageBoxA call of the program's: owner, text, caption and type.
struct BoxCall {
    bool made = false;
    HWND owner = NULL;
    std::string text, caption;
    UINT type = 0;
};

// A record of the platform's doing; which fields mean anything depends on
// its kind, as for an expected entry.
struct Record {
    Kind kind = Message;
    bool sent = false;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    int part = -1;  // the control's part, -1 for none known
    HWND window = NULL;
    std::string className, text;
    DWORD style = 0, exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = NULL;
    int id = 0;
    BoxCall call;  // of an About box: the call that opened it
};

inline Record RecordOf(Kind kind)
{
    Record r;
    r.kind = kind;
    return r;
}

// A message's name for a listing, its number where it has none here.
std::string MessageName(UINT message);

// ---- Actions ------------------------------------------------------------------

enum Action {
    Send,         // SendMessageA to the main window: message a, wParam b, lParam c
    Post,         // PostMessageA to the main window: the same
    PostQuit,     // PostQuitMessage(a)
    Close,        // WM_CLOSE posted, as the close button does
    CloseBox,     // the newest About box's OK pressed
    ClickAbout,   // the About button pressed and released, as the mouse does
    CursorTo,     // GetCursorPos answers (a, b) from now on
    ScreenIs,     // GetSystemMetrics answers a screen of a x b from now on
    MoveTo,       // SetWindowPos to (a, b), the size kept
    SizeTo,       // SetWindowPos to a x b, the place kept
    ShowAs,       // ShowWindow(a)
    Destroy,      // DestroyWindow of the main window
    Log,          // the record since the last Log against the table log
    Shows,        // the control a shows the line with numbers b and c (Blank: none yet)
    ShowsCorner,  // the position label shows the main window's corner, as the platform has it
    ShowsClient,  // the size label shows the client area, as the platform has it
    ShowsResolution,  // the resolution label shows a screen of a x b
    WindowAt,     // the main window's outer rectangle is (a, b) c x d
    BoxesOpen,    // a About boxes are open
    Look,         // the routine look judges
    EndOfSteps
};

// A readout line's numbers before any is written: both fields blank.
constexpr long Blank = -0x7FFFFFFF;

struct Run;

struct Step {
    Action action;
    long a = 0, b = 0, c = 0, d = 0;
    const Expect* log = nullptr;
    int line = 0;  // of the step, where a failure points
    void (*look)(Run& run) = nullptr;
};

// The record since the last Log compared with table; the line is the step's.
#define LOG(table) {Log, 0, 0, 0, 0, table, __LINE__, nullptr}
#define LOOK(routine) {Look, 0, 0, 0, 0, nullptr, __LINE__, routine}
constexpr Step Done = {EndOfSteps, 0, 0, 0, 0, nullptr, 0, nullptr};

// The beginnings of the names of the cases to run; none: every case.
typedef std::vector<std::string> Prefixes;

// ---- Cases --------------------------------------------------------------------

// What a case changes about the platform's answers or state before the
// program starts.
enum Setup {
    AsIs,
    ClassTaken,       // a class of the main window's name registered first
    CreationRefused,  // the CBT hook refuses the main window's creation
};

struct Row {
    const char* name;
    int screenWidth, screenHeight;  // what GetSystemMetrics answers; 0: the platform's
    Setup setup;
    const Step* steps;
    int exitCode;
    const Expect* atEnd;  // the record after the last step; null: not judged
    int showState = SW_SHOWDEFAULT;  // what WinMain is given
    const char* commandLine = "";
};

// The case running, what it found, and its file for the failure lines.
struct Run {
    const Row& row;
    const char* file;
    Case& verdict;
};

// Runs a table of rows, each a case of its own, those whose names start
// with one of the prefixes.
void RunRows(const Row* rows, int count, const char* file, const Prefixes& prefix);

template <int N>
void RunTable(const Row (&rows)[N], const char* file, const Prefixes& prefix)
{
    RunRows(rows, N, file, prefix);
}

// ---- For the looks and the groups ---------------------------------------------

// The name of the case running, null between cases.
const char* RunningCase();

// The main window, while it lives; null otherwise.
HWND MainWindow();
// The main window's controls, in their order among its children.
std::vector<HWND> Controls();
// The client size of a window of the program's outer size, from the
// platform's frame for its style.
SIZE StartClientSize();
// The icon that the module holds under the program's name, null without
// resources; the banner's bitmap size likewise.
HICON ModuleIcon();
bool ModuleHasResources();

// The record since the last Log step, and the part of a control made
// while recording (-1 for another window).
const std::vector<Record>& Recorded();
int PartOfControl(HWND control);

// Once for the process, before the first case.
void StartHarness();

// The About boxes open, newest last.
const std::vector<HWND>& OpenBoxes();
HWND NewestBox();

// The main window holds exactly the seven controls, one of each part, and
// they are the ones the program holds.
void ExpectWholePanel(Findings& f, const std::string& at);

// GetCursorPos answers this place while set (the program's import only).
void SetCursor(POINT place);
void ForgetCursor();
POINT CursorPlace();

// DefWindowProcA's calls at the main window while counting, as they came.
struct DefaultCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};
void CountDefaults(bool on);
const std::vector<DefaultCall>& DefaultCalls();

// The show states that the program's ShowWindow calls gave the main
// window in this case, in order.
const std::vector<int>& MainShowStates();

inline bool InMenuMode()
{
    return InMenuLoop(GetCurrentThreadId());
}

// For a look that lets the platform go on: the thread's messages taken and
// dispatched until done() holds or the deadline passes, as any loop of the
// platform's would, but with no translation, which is the program's
// loop's doing. It stops early once the queue is empty outside a menu's
// loop, as nothing more is coming then. A quit is left for the program's
// loop.
template <class Done>
bool PumpUntil(Done done, DWORD deadlineMs)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < deadlineMs) {
        MSG m;
        if (!PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
            if (!InMenuMode())
                break;
            MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        DispatchMessageA(&m);
    }
    return done();
}

// The case groups, each a table of rows or a loop of its own.
void StartCases(const Prefixes& prefix);
void MessageCases(const Prefixes& prefix);
void RandomRun(const Prefixes& prefix, unsigned seed);
void ValuesCases(const Prefixes& prefix);
void KeyCases(const Prefixes& prefix);
void IdleCases(const Prefixes& prefix);

// Whether the case of that name is one to run. While listing, none is:
// the name of each that would run is printed instead.
bool Selected(const std::string& name, const Prefixes& prefix);
void ListCasesOnly();
bool Listing();

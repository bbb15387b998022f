// The program's own code run in this process, case after case, under the
// platform itself: each case is a row of actions and of what the platform
// must be seen doing meanwhile, recorded through the thread's hooks and
// compared by one routine with the row's tables.
#pragma once

#include "app/app.h"
#include "tests/support/inputs.h"
#include "tests/support/panel_layout.h"
#include "keyboard.h"
#include "verdict.h"

#include <functional>
#include <initializer_list>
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
    Send,         // SendMessageA to the main window
    Post,         // PostMessageA to the main window
    PostQuit,     // PostQuitMessage(number)
    Close,        // WM_CLOSE posted, as the close button does
    CloseBox,     // the newest About box's OK pressed
    ClickAbout,   // the About button pressed and released, as the mouse does
    CursorTo,     // GetCursorPos answers place from now on
    ScreenIs,     // GetSystemMetrics answers a screen of size from now on
    MoveTo,       // SetWindowPos to place, the size kept
    SizeTo,       // SetWindowPos to size, the place kept
    ShowAs,       // ShowWindow(number)
    Destroy,      // DestroyWindow of the main window
    Log,          // the record since the last Log against the entries log
    Shows,        // the control part shows the line with numbers place (Blank: none yet)
    ShowsCorner,  // the position label shows the main window's corner, as the platform has it
    ShowsClient,  // the size label shows the client area, as the platform has it
    ShowsResolution,  // the resolution label shows a screen of size
    WindowAt,     // the main window's outer rectangle is place, size
    BoxesOpen,    // number About boxes are open
    Look,         // the routine look judges
};

// A readout line's numbers before any is written: both fields blank.
constexpr long Blank = -0x7FFFFFFF;

struct Run;
typedef std::function<void(Run& run)> LookAt;

// One step of a row, made by the makers below, which say what each field
// means for it; file and line are the maker's caller's, where a failure
// points.
struct Step {
    Action action = Look;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int part = -1;
    POINT place = {0, 0};
    SIZE size = {0, 0};
    int number = 0;
    std::vector<Expect> log;
    LookAt look;
    const char* file = "";
    int line = 0;
};
typedef std::vector<Step> Steps;

// Where a maker was called: its last two arguments, left to their defaults.
#define CALLED_AT const char* file = __builtin_FILE(), int line = __builtin_LINE()

Steps SendMessageTo(UINT message, WPARAM wParam, LPARAM lParam, CALLED_AT);
Steps PostMessageTo(UINT message, WPARAM wParam, LPARAM lParam, CALLED_AT);
// A button's press, or a movement's message, carrying the client place
// (x, y) in lParam and the left button held in wParam.
Steps PostMouse(UINT message, long x, long y, CALLED_AT);
// A key's message parameter: one stroke, the layout's scan code, the Alt
// key held or not, going down or coming up.
LPARAM KeyData(WORD key, bool alt, bool up);
// A key going down (or up, by the message), with the Alt key held or not,
// as the keyboard gives it.
Steps PostKey(UINT message, WORD key, bool alt, CALLED_AT);
Steps QuitWith(int code, CALLED_AT);
Steps CloseWindow(CALLED_AT);
Steps DestroyWindowOf(CALLED_AT);
Steps CloseNewestBox(CALLED_AT);
Steps PressAboutButton(CALLED_AT);
Steps CursorAt(long x, long y, CALLED_AT);
Steps ScreenOf(long width, long height, CALLED_AT);
Steps MoveWindowTo(long x, long y, CALLED_AT);
Steps SizeWindowTo(long width, long height, CALLED_AT);
Steps ShowWindowAs(int state, CALLED_AT);
// The record since the last Records against these entries.
Steps Records(std::vector<Expect> entries, CALLED_AT);
// The readout label shows the line with these numbers; Blank: no number yet.
Steps ShowsLine(int part, long x, long y, CALLED_AT);
Steps ShowsBlank(int part, CALLED_AT);
Steps ShowsWindowCorner(CALLED_AT);
Steps ShowsClientArea(CALLED_AT);
Steps ShowsScreen(long width, long height, CALLED_AT);
Steps WindowIsAt(long x, long y, long width, long height, CALLED_AT);
Steps BoxesAreOpen(int count, CALLED_AT);
Steps Judges(LookAt look, CALLED_AT);
// Steps of several makers, in order, for a maker of a row's part.
Steps Joined(std::initializer_list<Steps> parts);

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

// A case: its whole name, its steps in order, how it starts and ends. The
// makers of its options return the row, so that they chain after it.
struct Row {
    std::string name;
    Steps steps;
    int screenWidth = 0, screenHeight = 0;  // what GetSystemMetrics answers; 0: the platform's
    Setup setup = AsIs;
    int showState = SW_SHOWDEFAULT;  // what WinMain is given
    const char* commandLine = "";
    int exitCode = 0;
    bool endJudged = false;
    std::vector<Expect> atEnd;  // the record after the last step, if judged

    Row& OnScreen(int width, int height);
    Row& StartedWith(Setup how);
    Row& ShownAs(int state, const char* line);
    Row& EndsWith(int code);
    Row& EndRecord(std::vector<Expect> entries);
};

Row Named(const std::string& name, std::initializer_list<Steps> steps);

// The case running, what it found.
struct Run {
    const Row& row;
    Case& verdict;
};

// Runs rows, each a case of its own, those whose names start with one of
// the prefixes.
void RunRows(const std::vector<Row>& rows, const Prefixes& prefix);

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
// While on, the counted calls are answered with DefaultAnswer, not passed on.
void AnswerDefaults(bool on);
constexpr LRESULT DefaultAnswer = 0x5A5A;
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

// The case groups' rows, and the cases that are loops of their own.
extern const std::vector<Row> StartRows, MessageRows, KeyRows, IdleRows;
void RandomRun(const Prefixes& prefix, unsigned seed);
void ValuesCases(const Prefixes& prefix);
// Every handled input judged by some row of these.
void InputsCase(const std::vector<const std::vector<Row>*>& groups, const Prefixes& prefix);

// Whether the case of that name is one to run. While listing, none is:
// the name of each that would run is printed instead.
bool Selected(const std::string& name, const Prefixes& prefix);
void ListCasesOnly();
bool Listing();

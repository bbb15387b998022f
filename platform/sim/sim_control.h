// The test side of the platform simulation: what the tests set up (screen,
// cursor, resources, the user's actions), what they do as the user or the
// platform would (resize, move, post, click), and what they read back (the
// windows that exist, the log of platform calls, the log of messages that
// reached window procedures).
//
// Rules the simulation follows, beyond the plain Windows behaviour:
// - Storage is fixed: nothing inside a simulated call touches the heap.
// - A window handle is its table slot plus a generation: a destroyed
//   window's handle never matches a live window, even after a reset.
// - The platform's numbers are the run's set (SimSetMeasures; Wine 8's
//   until a test sets others) and the arithmetic on them is measures.cpp,
//   which a Windows test program checks against the platform. With Wine
//   8's: a top-level window has a 4-pixel border with WS_THICKFRAME and a
//   19-pixel caption with WS_CAPTION, so 500 x 400 outside gives a 492 x 373
//   client area; child windows have no frame.
// - A top-level window's outer size stays within its tracking sizes, at
//   creation and on every resize: at most the screen and a margin each way,
//   at least the smallest (Wine 8: 12 pixels, 112 x 27). On a 320 x 200
//   screen a 500 x 400 window is then 332 x 212, with a 324 x 185 client
//   area.
// - Creating a window of a registered class sends, before CreateWindowExA
//   returns, WM_NCCREATE (a FALSE result refuses the window), WM_CREATE
//   (-1 refuses it; both with wParam and lParam 0), then WM_SIZE
//   (SIZE_RESTORED, client size) and WM_MOVE (client origin in the parent's
//   client coordinates, the screen for a top-level window).
// - A child's parent gets WM_PARENTNOTIFY (event, child's identifier; the
//   child) when the child has been created (event WM_CREATE, after the
//   child's WM_CREATE) and when DestroyWindow, or the default handling of
//   WM_CLOSE, destroys it (event WM_DESTROY, first). Children that go with
//   their parent send none. Drawing messages (WM_ERASEBKGND,
//   WM_CTLCOLORSTATIC, WM_PAINT) are not sent.
// - State changes of a top-level window send WM_MOVE then WM_SIZE with
//   the kind: minimised, it is a bar (Wine 8: 160 x 24) at the work area's
//   bottom-left corner, or parked at (-32000, -32000) where the desktop
//   has a taskbar, and WM_SIZE carries 0 x 0; maximised, its client area
//   and caption fill the work area, the frame beyond it; restored, it goes
//   back to where it was.
// - DefWindowProcA gives what the platform's gives where the program can
//   meet it: TRUE for WM_NCCREATE, the hit-test code for WM_NCHITTEST
//   (HTCLIENT; on the caption HTSYSMENU for its icon, HTCLOSE, HTMAXBUTTON
//   and HTMINBUTTON for its buttons with WS_SYSMENU, HTCAPTION elsewhere
//   but on its last row, a line that gives HTNOWHERE; on the frame the
//   edge, HTLEFT to HTBOTTOM, or within a corner's reach along its edge
//   the corner, HTTOPLEFT to HTBOTTOMRIGHT; HTNOWHERE outside), the
//   text's length for WM_GETTEXTLENGTH, the copied length for WM_GETTEXT,
//   MA_ACTIVATE for WM_MOUSEACTIVATE, TRUE for WM_ERASEBKGND when the class
//   has a background brush, a brush for WM_CTLCOLORSTATIC and
//   WM_CTLCOLORBTN; it destroys the window on WM_CLOSE; 0 for everything
//   else.
// - "BUTTON" and "STATIC" are the system classes. Their controls keep the
//   font of WM_SETFONT and, for an SS_BITMAP static, the bitmap of
//   STM_SETIMAGE (which returns the previous one); a push button released
//   by the left button sends WM_COMMAND (identifier, BN_CLICKED) to its
//   parent. Messages to system controls do not appear in the message log.
// - GetMessageA takes posted messages in order, then the quit that
//   PostQuitMessage left, then the user's mouse input (SimMoveMouse,
//   SimPressLeftButton), one event at a time: the cursor goes to its place,
//   the visible top-level window there gets WM_NCHITTEST, WM_SETCURSOR
//   (the hit-test code, the mouse message) and the mouse message posted:
//   for HTCLIENT in client coordinates, with MK_LBUTTON while the button is
//   down; for another part as WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN or
//   WM_NCLBUTTONUP with the code and the screen point; for HTNOWHERE none.
//   On an empty queue it then looks under the cursor: when the window
//   there has changed since it last looked (a window appeared under a
//   still cursor, say), that window hears of the cursor as of a movement,
//   as the platform does on the first idle of a window shown under the
//   cursor. Where the run's numbers say that the still cursor hears of
//   changes (Windows, Wine 10), it does so too after a top-level window
//   has moved, been resized or changed state, whichever window is there.
//   Otherwise it runs the idle action once; if that posts nothing either,
//   the loop gets WM_QUIT with SimStarvedQuitCode and a fault is recorded.
// - MessageBoxA runs the box action with the nesting depth (1 for the
//   outermost box), then, as the box's own loop, takes what GetMessageA
//   takes but the quit: the posted messages, then the user's mouse input
//   and the look under the cursor, up to an empty queue or a quit, which
//   it leaves for the loop outside. While the action asks for more, and
//   no quit came, it runs the action and the loop again; then it returns
//   IDOK. Where the still cursor hears of changes, the box appearing is
//   one, and the box's loop takes the movement it makes before the first
//   action.
// - Anything outside these rules that a caller does (a full table, a text
//   too long to keep, a filtered GetMessageA, boxes nested too deep) is
//   recorded as a fault instead of being simulated wrongly.
#pragma once

#include "platform/sim/measures.h"
#include "platform/sim/sim_windows.h"

// ---- Environment ----------------------------------------------------------

// Back to the start: no classes, windows, messages, log entries or faults;
// a 1024 x 768 screen, the cursor at (0, 0), every resource present, no
// actions, no refusals.
void SimReset();

// The handle that the start-up gives WinMain; resources load only from it.
HINSTANCE SimModuleInstance();

void SimSetScreenSize(int width, int height);  // what GetSystemMetrics reports
// The platform's numbers (measures.h) for the run: Wine 8's until a test
// sets others, as a scenario does with the numbers that its Windows record
// measured.
void SimSetMeasures(const SimMeasures& measures);
const SimMeasures& SimMeasuresInUse();
void SimSetCursorPos(int x, int y);            // what GetCursorPos reports; may be negative

enum SimResource {
    SimIconResource,    // LoadIconA(module, "ID_ICON")
    SimArrowCursor,     // LoadCursorA(NULL, IDC_ARROW)
    SimBannerResource,  // LoadBitmapA(module, "ID_ECRAN")
};
void SimSetResourceMissing(SimResource resource, bool missing);
HANDLE SimResourceHandle(SimResource resource);  // what a successful load returns
HGDIOBJ SimStockHandle(int index);               // what GetStockObject(index) returns

// What the user does while a message box is open; depth is 1 for the
// outermost box. It may send or post messages, move the mouse, and open
// further boxes. True to act again once the box's loop has taken what
// this made; false to press OK then.
typedef bool (*SimBoxAction)(int depth);
void SimSetMessageBoxAction(SimBoxAction action);

// What happens when the message loop finds nothing to do.
typedef void (*SimIdleAction)();
void SimSetIdleAction(SimIdleAction action);

// The quit parameter of the WM_QUIT that ends a loop left waiting on an
// empty queue.
enum { SimStarvedQuitCode = 0xDEAD };

// While set, CreateWindowExA makes no top-level window and returns null
// without a message, as a platform out of windows does.
void SimSetTopLevelRefused(bool refused);

// ---- Acting as the user or the platform -----------------------------------

// A new outer size, within the tracking sizes for a top-level window; the
// window's procedure gets WM_SIZE (SIZE_RESTORED) with its client size.
void SimResizeWindow(HWND window, int width, int height);
// What the user's minimise, maximise and restore do to a top-level window.
void SimMinimizeWindow(HWND window);
void SimMaximizeWindow(HWND window);
void SimRestoreWindow(HWND window);
// A new position (the parent's client coordinates, or the screen); the
// procedure gets WM_MOVE with the client origin.
void SimMoveWindow(HWND window, int x, int y);
// Sends a message as the platform does, without a SendMessageA call entry.
LRESULT SimSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for GetMessageA; false when the window does not exist
// (a null window is a thread message) or the queue is full.
bool SimPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a press and a release of the left button at the button's corner.
void SimClickButton(HWND button);
// The user's mouse, through the platform's input: a movement to a screen
// point, and a press and release of the left button there (after a
// movement to it). The loop takes each event after the posted messages.
void SimMoveMouse(int x, int y);
void SimPressLeftButton(int x, int y);

// ---- The windows ----------------------------------------------------------

struct SimWindow {
    HWND handle;
    char className[32];  // as given at creation
    WNDPROC procedure;   // the registered class's procedure; null for system controls
    char text[128];
    DWORD style;
    DWORD exStyle;
    int x, y;            // in the parent's client area, or on the screen
    int width, height;   // outer size
    HWND parent;
    UINT_PTR id;         // the menu argument of the creation: a child's identifier
    HINSTANCE instance;
    HFONT font;          // from WM_SETFONT
    bool fontRedraw;     // the redraw flag of that WM_SETFONT
    HBITMAP image;       // from STM_SETIMAGE
    bool visible;
    int sizeKind;        // SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED
    unsigned serial;     // creation order over the whole run
};

const SimWindow* SimFindWindow(HWND window);  // null unless the window exists
int SimWindowCount();                         // windows that exist
// The children of parent that exist, in creation order: their number, of
// which the first capacity are stored in children.
int SimChildren(HWND parent, HWND* children, int capacity);
RECT SimScreenRect(HWND window);  // outer rectangle on the screen; empty if none
RECT SimClientRect(HWND window);  // the client area as GetClientRect gives it; empty if none

// ---- The call log ---------------------------------------------------------

// The platform calls that the simulation logs: one line each, with the
// fields of its log entry that say what it passed (FIELD(x) stands for the
// field x of SimCall below; the sequence checker shows these in its
// listings). SIM_CALLS(CALL, FIELD) expands CALL(name, fields) per call.
#define SIM_MESSAGE_FIELDS(FIELD) FIELD(Window) | FIELD(Message) | FIELD(WParam) | FIELD(LParam)
#define SIM_CALLS(CALL, FIELD)                                                                 \
    CALL(RegisterClassExA, FIELD(Name) | FIELD(Style) | FIELD(Instance))                       \
    CALL(CreateWindowExA, FIELD(ExStyle) | FIELD(Name) | FIELD(Text) | FIELD(Style) |          \
                              FIELD(Place) | FIELD(Size) | FIELD(Parent) | FIELD(Id) |         \
                              FIELD(Instance) | FIELD(LParam) | FIELD(Window))                 \
    CALL(DestroyWindow, FIELD(Window))                                                         \
    CALL(ShowWindow, FIELD(Window) | FIELD(Number))                                            \
    CALL(SendMessageA, SIM_MESSAGE_FIELDS(FIELD))                                              \
    CALL(SetWindowTextA, FIELD(Window) | FIELD(Text))                                          \
    CALL(GetSystemMetrics, FIELD(Number))                                                      \
    CALL(GetWindowRect, FIELD(Window))                                                         \
    CALL(GetCursorPos, 0)                                                                      \
    CALL(LoadIconA, FIELD(Instance) | FIELD(Name))                                             \
    CALL(LoadCursorA, FIELD(Instance) | FIELD(Name))                                           \
    CALL(LoadBitmapA, FIELD(Instance) | FIELD(Name))                                           \
    CALL(GetStockObject, FIELD(Number))                                                        \
    CALL(MessageBoxA, FIELD(Window) | FIELD(Text) | FIELD(Name) | FIELD(Number))               \
    CALL(PostQuitMessage, FIELD(Number))                                                       \
    CALL(DefWindowProcA, SIM_MESSAGE_FIELDS(FIELD))                                            \
    CALL(GetMessageA, SIM_MESSAGE_FIELDS(FIELD))                                               \
    CALL(TranslateMessage, SIM_MESSAGE_FIELDS(FIELD))                                          \
    CALL(DispatchMessageA, SIM_MESSAGE_FIELDS(FIELD))

// How to add a platform call:
// 1. Declare it in sim_windows.h with the platform's signature, and any
//    constant or message it needs (a message goes into SIM_MESSAGES in
//    message_table.h, which also names it in listings and records).
// 2. Add its line to SIM_CALLS above: that gives CallName below, its name in
//    SimFunctionName, the fields the checker's listings show, and a place in
//    every loop over the functions (up to SimFunctionCount).
// 3. Implement it in the file of its area (classes.cpp, window_table.cpp,
//    geometry.cpp, window_states.cpp, default_procedure.cpp, messages.cpp
//    or environment.cpp): BeginCall (or BeginMessageCall), fill the entry's
//    fields named in its line, EndCall with the result. Nothing inside may
//    touch the heap.
//    A field that SimCall lacks needs the field below, a Check flag and a
//    line of kCallFields in tests/support/sequence.cpp, which match and
//    show it.
// 4. Test what the program leans on in tests/platform/sim_test.cpp; the
//    program's tables of expected calls write its records with
//    Call(CallName) and the field methods of tests/support/sequence.h.
// Expansions that need no fields pass SIM_UNUSED_FIELD, which is never
// expanded and so needs no definition.
#define SIM_CALL_ENUM(name, fields) Call##name,
enum SimFunction {
    NoCall,  // no call: the end marker of expected tables
    SIM_CALLS(SIM_CALL_ENUM, SIM_UNUSED_FIELD)
    SimFunctionCount  // not a call: one more than the last
};
#undef SIM_CALL_ENUM
const char* SimFunctionName(SimFunction function);
// The message's name from SIM_MESSAGES (message_table.h), or null for a
// number not listed.
const char* SimMessageName(UINT message);

// One platform call made by the program (or by a test), with what it
// passed and what it got back. Fields a function does not have stay zero.
struct SimCall {
    SimFunction function;
    // The window the call is about: its target; for CreateWindowExA the new
    // window (null if refused); for MessageBoxA the owner; for GetMessageA,
    // TranslateMessage and DispatchMessageA the message's window.
    HWND window;
    HWND parent;         // CreateWindowExA
    HINSTANCE instance;  // CreateWindowExA, RegisterClassExA, the three loads
    DWORD exStyle;       // CreateWindowExA
    DWORD style;         // CreateWindowExA; RegisterClassExA: the class style
    int x, y, width, height;  // CreateWindowExA
    UINT_PTR id;         // CreateWindowExA: the menu argument
    // SendMessageA, DefWindowProcA; the message fetched, translated or
    // dispatched for the three loop calls. CreateWindowExA: lParam is the
    // creation parameter.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // GetSystemMetrics and GetStockObject: the index; ShowWindow: the
    // command; PostQuitMessage: the exit code; MessageBoxA: the type.
    int number;
    // Class name (CreateWindowExA, RegisterClassExA), resource name ("#n"
    // for a number), caption (MessageBoxA); hasName false for a null one.
    bool hasName;
    char name[64];
    // Window text (CreateWindowExA, SetWindowTextA), the box's text
    // (MessageBoxA); hasText false for a null one.
    bool hasText;
    char text[256];
    WNDCLASSEXA classRecord;  // RegisterClassExA: the record as passed
    LRESULT result;           // the return value; handles as numbers
    int openBoxes;            // message boxes open when the call was made
};

int SimCallCount();
const SimCall& SimCallAt(int index);
int SimCallsDropped();  // calls not kept because the log was full
void SimClearCalls();

// ---- The message log ------------------------------------------------------

enum SimRoute {
    SimSent = 1,    // called directly: creation, SendMessageA, the platform
    SimPosted = 2,  // taken from the queue: DispatchMessageA or a box's loop
};

// One message that reached the procedure of a registered class.
struct SimDelivery {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    SimRoute route;
    LRESULT result;  // what the procedure returned
    int openBoxes;   // message boxes open at the time
};

int SimDeliveryCount();
const SimDelivery& SimDeliveryAt(int index);
int SimDeliveriesDropped();
void SimClearDeliveries();

// ---- Faults: things the simulation was asked to do and could not ----------

int SimFaultCount();
const char* SimFaultAt(int index);  // the first few are kept
void SimClearFaults();  // for a test that provoked a fault on purpose

// Cases of window changes: resizes, minimise, maximise and restore, moves
// on and off the screen, and the close.
#include "cases.h"

namespace {
struct Resize {
    int width, height;  // outer size asked for
    bool drawn;         // whether any text of the panel can be seen at that size
};
}  // namespace

// A larger window, a small one whose panel's corner lies left of and above
// the client area, and back to the size at start. At 240 x 200 the client
// area cuts every text of the panel, and the drawn case judges what it
// shows of the lowest readout lines; at 160 x 120 the panel's corner lies
// over 70 pixels left of the client area and over 100 above it, whatever
// the frame, so that every text of the panel lies outside and there is no
// drawing to judge.
const Resize Resizes[] = {{300, 270, true},
                          {760, 560, true},
                          {240, 200, true},
                          {160, 120, false},
                          {MainWidth, MainHeight, true}};

static void CheckResize(const Resize& resize, std::string& mouseLine)
{
    Case c("resize to " + std::to_string(resize.width) + " x " + std::to_string(resize.height) +
           ": size line, every control replaced and placed anew");
    const std::vector<HWND> before = PanelControls();
    const SIZE old = ClientAreaSize(App.window);
    ResizeMainWindow(resize.width, resize.height);
    Settle(c, [&](Findings& look) {
        const SIZE now = ClientAreaSize(App.window);
        look.Expect(now.cx != old.cx || now.cy != old.cy, "client size",
                    "other than " + std::to_string(old.cx) + " x " + std::to_string(old.cy),
                    "the same");
        LookAtRebuiltPanel(look, before, mouseLine);
    });
    mouseLine = ControlText(MouseLabel);
}

void CheckResizes(std::string& mouseLine)
{
    for (const Resize& resize : Resizes) {
        CheckResize(resize, mouseLine);
        if (resize.drawn)
            CheckDrawnPanel("after the resize to " + std::to_string(resize.width) + " x " +
                                std::to_string(resize.height),
                            MouseLineAnyPlace, mouseLine);
    }
}

enum WindowState { Minimised, Maximised, Restored };

const char* const StateNames[] = {"minimised", "maximised", "restored"};

static WindowState StateNow()
{
    return IsIconic(App.window) ? Minimised : IsZoomed(App.window) ? Maximised : Restored;
}

// What the window's system menu does, in this order.
namespace {
struct StateChange {
    const char* name;
    WPARAM command;
    WindowState state;
};
}  // namespace

const StateChange StateChanges[] = {
    {"minimise: size line 0000 x 0000, panel rebuilt around an empty client area", SC_MINIMIZE,
     Minimised},
    {"restore after minimise: size, place and panel as before", SC_RESTORE, Restored},
    {"maximise: size line, panel rebuilt for the whole screen", SC_MAXIMIZE, Maximised},
    {"restore after maximise: size, place and panel as before", SC_RESTORE, Restored},
};

static void CheckStateChange(const StateChange& change, const RECT& restored,
                             std::string& mouseLine)
{
    Case c(change.name);
    const std::vector<HWND> before = PanelControls();
    PostMessageA(App.window, WM_SYSCOMMAND, change.command, 0);
    Settle(c, [&](Findings& look) {
        if (!look.ExpectText("window state", StateNames[change.state], StateNames[StateNow()]))
            return;
        if (change.state == Minimised)
            look.ExpectText("size line", SizeLine(SIZE{0, 0}), ControlText(SizeLabel));
        if (change.state == Restored) {
            const RECT now = ScreenRect(App.window);
            look.Expect(EqualRect(&now, &restored) != 0, "outer rectangle", Rectangle(restored),
                        Rectangle(now));
        }
        LookAtRebuiltPanel(look, before, mouseLine);
    });
    mouseLine = ControlText(MouseLabel);
}

void CheckStateChanges(std::string& mouseLine)
{
    const RECT restored = ScreenRect(App.window);
    for (const StateChange& change : StateChanges)
        CheckStateChange(change, restored, mouseLine);
}

// Moves within the screen, off its left and top edges (shown as 0000), and
// beyond 9999 (shown as 9999).
const POINT Moves[] = {{37, 45},       {-120, -35}, {-6, 73},  {150, -4},
                       {10000, 10001}, {12345, 30}, {20, 9998}};

static void CheckMove(POINT to)
{
    Case c("move to " + Point(to.x, to.y) + ": position line");
    MoveAndCheck(c, to);
}

// Ends where it began.
void CheckMoves()
{
    const RECT start = ScreenRect(App.window);
    for (POINT to : Moves)
        CheckMove(to);
    CheckMove(POINT{start.left, start.top});
}

void CheckClose()
{
    Case c("close: the window goes and the process ends with exit code 0");
    DWORD exitCode = STILL_ACTIVE;
    CloseProgram(App, exitCode);
    c.Expect(exitCode != STILL_ACTIVE, "process ended",
             "within " + std::to_string(ResultDeadlineMs) + " ms", "still running");
    c.ExpectNumber("exit code", 0, long(exitCode));
    c.Expect(!IsWindow(App.window), "main window", "gone", "still there");
}

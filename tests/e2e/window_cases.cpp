// Cases of window changes: resizes, minimise, maximise and restore, moves
// on and off the screen, and the close.
#include "cases.h"

namespace {
struct Resize {
    const char* name;
    const char* drawnAfter;  // the drawn case after it; none for no drawn case
    int width, height;       // outer size asked for
};
}  // namespace

// A larger window, a small one whose panel's corner lies left of and above
// the client area, and back to the size at start. At 240 x 200 the client
// area cuts every text of the panel, and the drawn case judges what it
// shows of the lowest readout lines; at 160 x 120 the panel's corner lies
// over 70 pixels left of the client area and over 100 above it, whatever
// the frame, so that every text of the panel lies outside and there is no
// drawing to judge.
const Resize Resizes[] = {
    {"resize to 300 x 270: size line, every control replaced and placed anew",
     "drawn: after the resize to 300 x 270: readout lines, frame title and button caption on the screen",
     300, 270},
    {"resize to 760 x 560: size line, every control replaced and placed anew",
     "drawn: after the resize to 760 x 560: readout lines, frame title and button caption on the screen",
     760, 560},
    {"resize to 240 x 200: size line, every control replaced and placed anew",
     "drawn: after the resize to 240 x 200: readout lines, frame title and button caption on the screen",
     240, 200},
    {"resize to 160 x 120: size line, every control replaced and placed anew", nullptr, 160, 120},
    {"resize to 500 x 400: size line, every control replaced and placed anew",
     "drawn: after the resize to 500 x 400: readout lines, frame title and button caption on the screen",
     MainWidth, MainHeight},
};
static_assert(MainWidth == 500 && MainHeight == 400, "the last resize's names give the size at start");

static void CheckResize(const Resize& resize)
{
    Case c(resize.name);
    const PanelBefore before = LookBefore();
    const SIZE old = ClientAreaSize(App.window);
    ResizeMainWindow(resize.width, resize.height);
    Settle(c, [&](Findings& look) {
        const SIZE now = ClientAreaSize(App.window);
        look.Expect(now.cx != old.cx || now.cy != old.cy, "client size",
                    "other than " + std::to_string(old.cx) + " x " + std::to_string(old.cy),
                    "the same");
        LookAtRebuiltPanel(look, before);
    });
}

void CheckResizes()
{
    for (const Resize& resize : Resizes) {
        CheckResize(resize);
        if (resize.drawnAfter)
            CheckDrawnPanel(resize.drawnAfter);
    }
}

enum WindowState { Minimised, Maximised, Restored };

// Indexed by WindowState, so the order must follow the enum.
const char* const StateNames[] = {"minimised", "maximised", "restored"};

static WindowState StateNow()
{
    // Restored is whatever is neither minimised nor maximised.
    return IsIconic(App.window) ? Minimised : IsZoomed(App.window) ? Maximised : Restored;
}

// What the window's system menu does, in this order, each from the state
// it needs, which the case brings the window to if the one before it did
// not leave it there.
namespace {
struct StateChange {
    const char* name;
    WindowState from;
    WPARAM command;
    WindowState state;
};
}  // namespace

const StateChange StateChanges[] = {
    {"minimise: size line 0000 x 0000, panel rebuilt around an empty client area", Restored,
     SC_MINIMIZE, Minimised},
    {"restore after minimise: size, place and panel as before", Minimised, SC_RESTORE, Restored},
    {"maximise: size line, panel rebuilt for the whole screen", Restored, SC_MAXIMIZE, Maximised},
    {"restore after maximise: size, place and panel as before", Maximised, SC_RESTORE, Restored},
};

// The system menu's command that brings a window to each state.
const WPARAM StateCommands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};

// Brings the window to a state, as the system menu would, and waits for it
// there with its panel complete.
static bool BringToState(Case& c, WindowState state)
{
    if (StateNow() != state)
        PostMessageA(App.window, WM_SYSCOMMAND, StateCommands[state], 0);
    return Await(c, std::string("the window ") + StateNames[state] + ", its panel complete",
                 [&] { return StateNow() == state && PanelComplete(App.window); });
}

static void CheckStateChange(const StateChange& change, const RECT& restored)
{
    Case c(change.name);
    if (!BringToState(c, change.from))
        return;
    const PanelBefore before = LookBefore();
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
        LookAtRebuiltPanel(look, before);
    });
}

void CheckStateChanges()
{
    const RECT restored = ScreenRect(App.window);
    for (const StateChange& change : StateChanges)
        CheckStateChange(change, restored);
}

// Moves within the screen, off its left and top edges (shown as 0000), and
// beyond 9999 (shown as 9999).
namespace {
struct Move {
    const char* name;
    POINT to;
};
}  // namespace

const Move Moves[] = {
    {"move to (37, 45): position line", {37, 45}},
    {"move to (-120, -35): position line", {-120, -35}},
    {"move to (-6, 73): position line", {-6, 73}},
    {"move to (150, -4): position line", {150, -4}},
    {"move to (10000, 10001): position line", {10000, 10001}},
    {"move to (12345, 30): position line", {12345, 30}},
    {"move to (20, 9998): position line", {20, 9998}},
};

static void CheckMove(const std::string& name, POINT to)
{
    Case c(name);
    MoveAndCheck(c, to);
}

// Ends where it began, which the screen decides.
void CheckMoves()
{
    const RECT start = ScreenRect(App.window);
    for (const Move& move : Moves)
        CheckMove(move.name, move.to);
    CheckMove("move to " + Point(start.left, start.top) + ": position line",
              POINT{start.left, start.top});
}

void CheckClose()
{
    Case c("close: the window goes and the process ends with exit code 0", ProcessBudgetMs);
    DWORD exitCode = STILL_ACTIVE;
    CloseProgram(App, exitCode);
    c.Expect(exitCode != STILL_ACTIVE, "process ended",
             "within " + std::to_string(ResultDeadlineMs) + " ms", "still running");
    c.ExpectNumber("exit code", 0, long(exitCode));
    c.Expect(!IsWindow(App.window), "main window", "gone", "still there");
}

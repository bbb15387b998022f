// Cases of the mouse: straight strokes over the window, each step shown as
// the cursor's screen coordinates, and presses of each button, a left one
// shown as client coordinates.
#include "cases.h"
#include "watch.h"
#include "tests/support/inputs.h"

// Under Wine the cursor can still step back after the move held
// (see MoveMouse), the later the more loaded the machine, and leave the
// program reading the older place; whenever the cursor is read elsewhere,
// the move is sent again, which a program that shows the place right takes
// as nothing new.
bool MoveAndExpectMouseLine(Case& c, const std::string& what, POINT to, std::string& mouseLine)
{
    if (!MoveMouseTo(c, to))
        return false;
    mouseLine = MouseLine(to);
    return Settle(c, [&](Findings& look) {
        const std::string shown = ControlText(MouseLabel);
        if (shown != mouseLine && !CursorAt(to))
            MoveMouse(to);
        look.ExpectText(what, mouseLine, shown);
    });
}

// One stroke: each step moves one coordinate only, and each must show.
static void Stroke(Case& c, POINT from, int dx, int dy, std::string& mouseLine)
{
    for (int step = 1; step <= StrokeSteps; ++step) {
        const POINT to = {from.x + dx * step, from.y + dy * step};
        const std::string what =
            "mouse line at step " + std::to_string(step) + ", cursor at " + Point(to.x, to.y);
        if (!MoveAndExpectMouseLine(c, what, to, mouseLine))
            return;
    }
}

// Why no stroke from start can judge here, if none can: the screen must
// show the program wherever the strokes go.
static std::optional<NotJudged> NoStrokeFrom(bool room, POINT start)
{
    if (!room)
        return NotJudged{Reason::NoRoom, {}};
    return CoveredOver(App, RECT{start.x, start.y, start.x + StrokeReach, start.y + StrokeReach});
}

// Right, then down from where the first ends; each case moves to its own
// start.
namespace {
struct StrokeCase {
    const char* name;
    int dx, dy;     // a step
    int startSteps;  // where it starts, in steps to the right of the first's start
};
}  // namespace

const StrokeCase Strokes[] = {
    {"mouse: a horizontal stroke shows the screen coordinates at every step", StrokeStep, 0, 0},
    {"mouse: a vertical stroke shows the screen coordinates at every step", 0, StrokeStep,
     StrokeSteps},
};

void CheckMouseStrokes()
{
    POINT start;
    const std::optional<NotJudged> cannot = NoStrokeFrom(FindStrokeStart(start), start);
    for (const StrokeCase& stroke : Strokes) {
        Case c(stroke.name);
        const POINT from = {start.x + stroke.startSteps * StrokeStep, start.y};
        std::string mouseLine;
        if (cannot)
            c.NotApplicable(*cannot);
        else if (MoveAndExpectMouseLine(c, "mouse line at the start of the stroke", from, mouseLine))
            Stroke(c, from, stroke.dx, stroke.dy, mouseLine);
    }
}

// The buttons a user presses over the client area, and whether the mouse
// line shows a press's client coordinates or stays as it was.
// Whether the line shows the press is the table of inputs' word
// (tests/support/inputs.h).
struct Press {
    const char* name;
    UINT message;    // what the press gives the window
    DWORD down, up;  // the input's button flags
};

const Press Presses[] = {
    {"mouse: a left press shows client coordinates; a movement in place keeps them",
     WM_LBUTTONDOWN, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {"mouse: a right press leaves the mouse line as it was", WM_RBUTTONDOWN,
     MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
};

bool PressRowFor(UINT message)
{
    for (const Press& press : Presses) {
        if (press.message == message)
            return true;
    }
    return false;
}

// How long a press that shows nothing is watched for a change.
const double UnshownPressWatchMs = 300;

// A press that shows nothing: the line keeps the place the movement before
// it showed, while the button is down and after it is released.
static void CheckUnshownPress(Case& c, const Press& press, POINT screen, const std::string& mouseLine)
{
    SendMouseButton(screen, press.down);
    SendMouseButton(screen, press.up);
    PollFor([&] { return ControlText(MouseLabel) != mouseLine; }, UnshownPressWatchMs);
    c.ExpectText("mouse line after the press and release at " + Point(screen.x, screen.y),
                 mouseLine, ControlText(MouseLabel));
}

// A press that shows its client coordinates; a movement message that finds
// the cursor where a movement last showed it changes nothing, so the press
// point stays.
static void CheckShownPress(Case& c, const Press& press, POINT screen, std::string& mouseLine)
{
    POINT client = screen;
    ScreenToClient(App.window, &client);
    SendMouseButton(screen, press.down);
    mouseLine = MouseLine(client);
    const bool shown = ExpectControlText(
        c, "mouse line while the button is down at client " + Point(client.x, client.y), MouseLabel,
        mouseLine);
    SendMouseButton(screen, press.up);
    if (!shown)
        return;
    MoveMouse(screen);
    if (DeliverStillMovement(c))
        ExpectControlText(c, "mouse line after a movement message at the same place", MouseLabel,
                          mouseLine);
}

// Once the button is up the mouse is free: the program's thread holds it
// captured for no window.
static void ExpectNotCaptured(Case& c)
{
    const DWORD thread = GetWindowThreadProcessId(App.window, NULL);
    Settle(c, [&](Findings& look) {
        GUITHREADINFO state;
        const bool read = ThreadInputState(thread, state);
        look.Expect(read && state.hwndCapture == NULL, "the mouse's capture after the release",
                    "none",
                    !read ? "unread, error " + std::to_string(GetLastError())
                    : state.hwndCapture == App.window ? "the main window"
                                                      : "another window");
    });
}

void CheckPresses()
{
    for (const Press& press : Presses) {
        std::string mouseLine;
        Case c(press.name);
        POINT start;
        const std::optional<NotJudged> cannot = NoStrokeFrom(FindStrokeStart(start), start);
        if (cannot) {
            c.NotApplicable(*cannot);
            continue;
        }
        const POINT screen = {start.x + StrokeReach - 8, start.y + StrokeReach - 12};
        if (!MoveAndExpectMouseLine(c, "mouse line before the press", screen, mouseLine))
            continue;
        if (Does(press.message, 0, MouseLinePress))
            CheckShownPress(c, press, screen, mouseLine);
        else
            CheckUnshownPress(c, press, screen, mouseLine);
        ExpectNotCaptured(c);
        MoveAndExpectMouseLine(c, "mouse line after moving on", POINT{screen.x - 3, screen.y - 2},
                               mouseLine);
    }
}

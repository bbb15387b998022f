// Long use of the real program: thousands of mouse movements, hundreds of
// resizes and moves, dozens of About boxes opened and closed; then a look at
// what is left. Exactly the main window and its seven controls, no About box,
// a working set that has not grown beyond a small bound, the same object
// counts, readouts that are still right, a program that takes next to no
// processor time while it waits, and exit code 0 on closing.
//
//   soak_driver.exe zelvimo.exe
//
// Two warm-up rounds first bring every path of the program and of the
// system into use; what it holds afterwards is the baseline for the end.
#include "idle.h"
#include "platform_name.h"
#include "reasons.h"
#include "verdict.h"
#include "watch.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int WarmUpRounds = 2;
const int Rounds = 10;  // after the warm-up
const int MovementsPerRound = 200;
const int ResizesPerRound = 20;
const int MovesPerRound = 20;

// How far the program's memory may grow from after the warm-up to the end.
// Under Wine the working set is the resident size of the whole process,
// window pictures included: shared segments, some of which outlive their
// window or its size for a while. Measured in the same state after every
// round, it moved by up to 750 KB either way, in steps of a box's picture,
// with no trend. The lowest of the last three rounds lay, on Wine 8,
// between 390 KB below and 384 KB above the figure after the warm-up (in
// 28 runs, on screens of 1024 x 768 and 1280 x 1024, eight at a time); on
// Wine 10, whose boxes are larger, between 180 KB below and 560 KB above.
// Each bound leaves that wander room on both: a bound within two steps of
// a box's picture fails a sound program now and then. The private part
// grew by 12 to 90 KB. A control left behind per resize would add hundreds
// of KB of private memory, an About box left behind per round a picture
// of 184 KB or more each (1.4 MB by the eighth round), a banner picture
// loaded per rebuild 90 KB each.
struct WorkingSetBound {
    const char* platform;  // the start of the platform's name
    SIZE_T growth;
};
const WorkingSetBound WorkingSetBounds[] = {
    {"Wine 8.", 1024 * 1024},
    {"Wine 10.", 1024 * 1024},
};
// Elsewhere no bound has been measured, and there is no case of the
// working set: one that could never judge there would fail every strict
// run of the kit on Windows. The rounds' figures are printed all the same,
// and the private memory, which a leak grows too, is judged everywhere.
const SIZE_T PrivateGrowthBound = 128 * 1024;
const int EndRounds = 3;  // the working set at the end: the lowest of these

// The working set counts as settled once it has not changed for this long.
const double SettledMs = 500;

Program App;

// What happened along the way, for the closing lines; a resize, a move, a
// movement or a box not handled in time stops the soak (see Wrong). The
// sendings again of movements that the cursor stepped back from (see
// MovementShown) are counted.
struct Tally {
    int movements, movementsSentAgain;
    int resizes, moves, boxes;
};
Tally Done;

// Where the soak's time went, in milliseconds, for its closing lines: the
// actions of each kind with what they waited for, and the settling of the
// memory figures.
struct Spent {
    double resizes, moves, movements, boxes, settling;
};
Spent Took;

// Adds the time from its making to its end to one of Took's figures.
class Timed {
public:
    explicit Timed(double& total) : total_(total), start_(Milliseconds()) {}
    ~Timed() { total_ += Milliseconds() - start_; }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    double& total_;
    const double start_;
};

// The first action that the program did not answer in time, and what it
// showed instead. The soak stops there: every later action would wait out
// its deadline as well, and the end would judge a program already known
// to be wrong.
struct Wrong {
    std::string action;
    std::string what, expected, shown;
};

// The round going on, which a failure names.
std::string RoundName;

std::string ControlText(int child)
{
    return PanelText(App.window, child);
}

// The panel rebuilt for the present size, and the size line showing it.
bool PanelShowsSize()
{
    return PanelComplete(App.window) && ControlText(SizeLabel) == ExpectedLine(App.window, SizeLabel);
}

// Waits for the panel of the present size; stops the soak if it does not come.
void AwaitPanel(const std::string& action)
{
    if (WaitFor(PanelShowsSize))
        return;
    if (!PanelComplete(App.window))
        throw Wrong{action, "child windows", "the seven controls, all visible",
                    std::to_string(ChildWindows(App.window).size())};
    throw Wrong{action, "size line", Quoted(ExpectedLine(App.window, SizeLabel)),
                Quoted(ControlText(SizeLabel))};
}

std::string Size(SIZE size)
{
    return std::to_string(size.cx) + " x " + std::to_string(size.cy);
}

// Sizes from below the smallest the system allows up to most of the screen;
// the panel's corner lies outside the client area for the small ones.
const SIZE Sizes[] = {{500, 400}, {760, 560}, {160, 120}, {301, 271}, {999, 740},
                      {240, 200}, {640, 480}, {123, 456}, {820, 310}, {333, 666}};

void Resize(int step)
{
    const SIZE size = Sizes[step % (sizeof Sizes / sizeof Sizes[0])];
    const Timed timed(Took.resizes);
    SetWindowPos(App.window, NULL, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++Done.resizes;
    AwaitPanel("resize to " + Size(size));
}

// Places on the screen and partly beyond its edges, by both calls a user's
// dragging comes down to.
const POINT Places[] = {{262, 184},   {-40, 30},  {600, -12}, {3, 5},    {480, 350},
                        {-300, -200}, {900, 700}, {100, 64},  {17, 391}, {250, 250}};

void Move(int step)
{
    const POINT to = Places[step % (sizeof Places / sizeof Places[0])];
    const Timed timed(Took.moves);
    const RECT window = ScreenRect(App.window);
    if (step % 2 == 0)
        MoveWindow(App.window, to.x, to.y, window.right - window.left, window.bottom - window.top,
                   TRUE);
    else
        SetWindowPos(App.window, NULL, to.x, to.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++Done.moves;
    const auto shown = [] { return ControlText(PositionLabel); };
    if (!WaitFor([&] { return shown() == ExpectedLine(App.window, PositionLabel); }))
        throw Wrong{std::string("move to ") + Point(to.x, to.y) +
                        (step % 2 == 0 ? " by MoveWindow" : " by SetWindowPos"),
                    "position line", Quoted(ExpectedLine(App.window, PositionLabel)),
                    Quoted(shown())};
}

// Sends a movement to spot and waits until the mouse line shows it; line is
// what it showed last. Under Wine the cursor may step back to where it was
// (see MoveMouse), more often the more loaded the machine, and the line then
// shows that place: whenever the cursor is read elsewhere than at spot, the
// movement is sent again, as a hand would bring the mouse back. (Such
// movements were once counted as unshown, and a share of them allowed,
// which measured the machine's load rather than the program.)
bool MovementShown(POINT spot, std::string& line)
{
    SendMove(spot);
    return WaitFor([&] {
        line = ControlText(MouseLabel);
        if (line == MouseLine(spot))
            return true;
        if (!CursorAt(spot)) {
            SendMove(spot);
            ++Done.movementsSentAgain;
        }
        return false;
    });
}

// A walk over the client area in steps of a few pixels, each to a new place,
// each waited for until the mouse line shows it.
void Movements(int count, unsigned& walk)
{
    const std::vector<RECT> obstacles = Obstacles(App, PanelControl(App.window, AboutButton));
    const RECT client = ClientRectOnScreen(App.window);
    const LONG width = std::max(1L, client.right - client.left);
    const LONG height = std::max(1L, client.bottom - client.top);
    for (int sent = 0, tries = 0; sent < count && tries < 20 * count; ++tries) {
        ++walk;
        const POINT spot = {client.left + LONG(walk * 7 % unsigned(width)),
                            client.top + LONG(walk * 3 % unsigned(height))};
        if (!FreeArea(App, RECT{spot.x, spot.y, spot.x + 1, spot.y + 1}, obstacles))
            continue;
        const Timed timed(Took.movements);
        ++sent;
        ++Done.movements;
        std::string line;
        if (!MovementShown(spot, line))
            throw Wrong{"movement to " + Point(spot.x, spot.y), "mouse line",
                        Quoted(MouseLine(spot)), Quoted(line)};
    }
}

// A place where the whole window is on the screen, and a size that shows
// the whole panel, for the movements and the boxes.
void SetWorkingPlace(int round)
{
    const Timed timed(Took.resizes);
    SetWindowPos(App.window, NULL, 40 + 13 * round, 30 + 7 * round, 560, 450,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    AwaitPanel("resize to 560 x 450 at the working place");
}

HWND NewBox(const std::vector<HWND>& before)
{
    HWND found = NULL;
    WaitFor([&] {
        for (HWND box : AboutBoxes(App))
            if (std::find(before.begin(), before.end(), box) == before.end())
                found = box;
        return found != NULL;
    });
    return found;
}

// The ways a box is opened and closed, as a failure names them.
const char* const OpenWays[] = {"by a click on the button", "by the command with BN_CLICKED",
                                "by the command alone"};
const char* const CloseWays[] = {"by its OK button's command", "as its close box does"};

// Opens a box by the button's own click, or by the command that the click
// sends, with or without its notification code.
HWND OpenBox(int way)
{
    const Timed timed(Took.boxes);
    const std::vector<HWND> before = AboutBoxes(App);
    const HWND button = PanelControl(App.window, AboutButton);
    if (way % 3 == 0 && button)
        PostMessageA(button, BM_CLICK, 0, 0);
    else
        PostMessageA(App.window, WM_COMMAND,
                     way % 3 == 1 ? MAKEWPARAM(AboutButtonId, BN_CLICKED) : AboutButtonId, 0);
    ++Done.boxes;
    const HWND box = NewBox(before);
    if (!box)
        throw Wrong{std::string("About box opened ") + OpenWays[way % 3], "About boxes open",
                    std::to_string(before.size() + 1), std::to_string(AboutBoxes(App).size())};
    return box;
}

// By its OK button's command, or as its close box does; gone means
// destroyed, not only hidden.
void CloseBox(HWND box, int way)
{
    const Timed timed(Took.boxes);
    if (way % 2 == 0)
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    else
        PostMessageA(box, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return !IsWindow(box); }))
        throw Wrong{std::string("About box closed ") + CloseWays[way % 2], "the box", "destroyed",
                    IsWindowVisible(box) ? "still shown" : "hidden, not destroyed"};
}

// Four boxes: one alone; then one with a second opened from within it, and
// the window moved and the mouse moved while both are open; then one more.
void OpenAndCloseBoxes(int round, unsigned& walk)
{
    const int way = round * 4;
    CloseBox(OpenBox(way), way);
    const HWND outer = OpenBox(way + 1);
    MoveAside(outer, 0);
    Movements(10, walk);
    const HWND inner = OpenBox(way + 2);
    MoveAside(inner, 1);
    Move(round);
    Movements(10, walk);
    CloseBox(inner, way + 2);
    CloseBox(outer, way + 1);
    CloseBox(OpenBox(way + 3), way + 3);
}

void Round(int round, unsigned& walk)
{
    for (int i = 0; i < ResizesPerRound; ++i)
        Resize(round * ResizesPerRound + i);
    for (int i = 0; i < MovesPerRound; ++i)
        Move(round * MovesPerRound + i);
    SetWorkingPlace(round);
    Movements(MovementsPerRound - 20, walk);
    OpenAndCloseBoxes(round, walk);
}

// What the program holds once it has nothing left to do, in the same state
// each time: at the working place, with a window picture made anew by a
// resize and drawn whole. Under Wine a window's picture is a shared segment
// that outlives a resize until the next drawing, and a window partly off
// the screen has a smaller one.
Memory SettledMemory()
{
    Resize(0);
    SetWorkingPlace(0);
    const Timed timed(Took.settling);
    RedrawWindow(App.window, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return SettledMemoryOf(App.process.hProcess, SettledMs);
}

struct ObjectCounts {
    DWORD gdi, user;
    bool known;  // Wine does not count them
};

ObjectCounts Objects()
{
    SetLastError(0);
    const DWORD gdi = GetGuiResources(App.process.hProcess, GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(App.process.hProcess, GR_USEROBJECTS);
    return ObjectCounts{gdi, user, !(gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED)};
}

std::string Kilobytes(SIZE_T bytes)
{
    return std::to_string(bytes / 1024) + " KB";
}

bool Start(const char* exe)
{
    Case c(std::string("start: the window of class \"") + MainClass + "\" with its seven controls");
    const bool started = StartProgram(WindowsPath(exe).c_str(), "", SW_SHOWNORMAL, App) &&
                         (App.window = WaitForTopLevel(App, MainClass)) != NULL &&
                         WaitFor([] { return PanelComplete(App.window); });
    c.Expect(started, "the window and its panel", "within " + std::to_string(ResultDeadlineMs) + " ms",
             "missing");
    return started;
}

// The program's windows: the main one and its seven controls, nothing else.
void CheckWindows(const std::vector<HWND>& firstPanel)
{
    Case c("windows: the main window alone with exactly its seven controls, no About box left");
    // A closed box is hidden first and destroyed a moment later.
    WaitFor([] { return AboutBoxes(App).empty() && ProcessWindows(App.process.dwProcessId).size() == 1; });
    std::string found;
    for (HWND window : ProcessWindows(App.process.dwProcessId))
        found += (found.empty() ? "" : ", ") + Quoted(ClassName(window));
    c.ExpectText("classes of the top-level windows", Quoted(MainClass), found);
    const std::vector<HWND> all = Descendants(App.window);
    c.Expect(all.size() == PanelChildren && PanelComplete(App.window), "child windows",
             "the seven controls, all visible", std::to_string(all.size()));
    int survivors = 0;
    for (HWND control : firstPanel)
        survivors += IsWindow(control) ? 1 : 0;
    c.ExpectNumber("controls of the first panel left", 0, survivors);
}

void CheckGrowth(const std::string& what, SIZE_T before, SIZE_T after, SIZE_T bound)
{
    Case c(what + ": grown by at most " + Kilobytes(bound));
    const long long growth = (long long)after - (long long)before;
    c.Expect(before != 0 && growth <= (long long)bound, "growth from after the warm-up to the end",
             "at most " + Kilobytes(bound),
             Kilobytes(before) + " after the warm-up, " + Kilobytes(after) + " at the end, " +
                 std::to_string(growth / 1024) + " KB grown");
}

// The working set against the bound measured on this platform, if any.
void CheckWorkingSetGrowth(SIZE_T before, SIZE_T after)
{
    const std::string what =
        "working set (the lowest of the last " + std::to_string(EndRounds) + " rounds)";
    const std::string platform = PlatformName();
    for (const WorkingSetBound& b : WorkingSetBounds) {
        if (platform.compare(0, strlen(b.platform), b.platform) == 0) {
            CheckGrowth(what, before, after, b.growth);
            return;
        }
    }
    printf("      %s: not judged, as no bound has been measured on %s\n", what.c_str(),
           platform.c_str());
}

void CheckObjects(const ObjectCounts& objectsBefore)
{
    Case c("GDI and USER objects: not grown");
    const ObjectCounts now = Objects();
    if (!now.known) {
        c.NotApplicable(Reason::NoGuiResources);
        return;
    }
    c.Expect(now.gdi <= objectsBefore.gdi && now.user <= objectsBefore.user, "object counts",
             "GDI " + std::to_string(objectsBefore.gdi) + ", USER " +
                 std::to_string(objectsBefore.user) + " at most",
             "GDI " + std::to_string(now.gdi) + ", USER " + std::to_string(now.user));
}

void CheckTally()
{
    // Every resize, move, movement and box was awaited on its own until the
    // program showed it, and the soak would have stopped at the first one
    // not handled, failing there under its round and action: this is the
    // verdict of the same case when none was.
    Case c("along the way: every resize, move, movement and box handled, every movement shown");
}

// The final state, byte for byte.
void CheckReadouts()
{
    Case c("readouts and fixed texts at the end, byte for byte");
    ExpectFixedReadouts(c, App.window);
    const RECT client = ClientRectOnScreen(App.window);
    const POINT spot = {client.left + 21, client.top + 17};
    std::string line;
    MovementShown(spot, line);
    c.ExpectText("mouse line after a last movement", MouseLine(spot), line);
    c.ExpectText("frame text", PanelParts[InfoFrame].text, ControlText(InfoFrame));
    c.ExpectText("button text", PanelParts[AboutButton].text, ControlText(AboutButton));
}

void CheckClose()
{
    Case c("close: the process ends with exit code 0");
    DWORD exitCode = STILL_ACTIVE;
    CloseProgram(App, exitCode);
    c.Expect(exitCode != STILL_ACTIVE, "process ended", "yes", "still running");
    c.ExpectNumber("exit code", 0, long(exitCode));
}

// What the rounds leave for the end to judge.
struct Soaked {
    Memory warm, end;
    SIZE_T endWorkingSet;  // the lowest of the last rounds
    ObjectCounts warmObjects;
};

// The warm-up and the rounds; stops with Wrong at the first action that
// the program does not answer in time.
void RunRounds(Soaked& soaked)
{
    unsigned walk = 0;
    for (int round = 0; round < WarmUpRounds; ++round) {
        RoundName = "warm-up round " + std::to_string(round + 1) + " of " + std::to_string(WarmUpRounds);
        Round(round, walk);
        printf("      %s done\n", RoundName.c_str());
        fflush(stdout);
    }
    RoundName = "after the warm-up";
    soaked.warm = SettledMemory();
    soaked.warmObjects = Objects();
    printf("      warm-up: private memory %s, working set %s\n",
           Kilobytes(soaked.warm.privateBytes).c_str(), Kilobytes(soaked.warm.workingSet).c_str());
    soaked.end = soaked.warm;
    soaked.endWorkingSet = ~SIZE_T(0);
    for (int round = 1; round <= Rounds; ++round) {
        RoundName = "round " + std::to_string(round) + " of " + std::to_string(Rounds);
        Round(WarmUpRounds + round, walk);
        soaked.end = SettledMemory();
        if (round > Rounds - EndRounds)
            soaked.endWorkingSet = std::min(soaked.endWorkingSet, soaked.end.workingSet);
        printf("      round %d: private memory %s, working set %s\n", round,
               Kilobytes(soaked.end.privateBytes).c_str(), Kilobytes(soaked.end.workingSet).c_str());
        fflush(stdout);
    }
}

std::string Seconds(double ms)
{
    char text[32];
    snprintf(text, sizeof text, "%.1f s", ms / 1000);
    return text;
}

// What each kind of action took, waits included, and the actions done.
void PrintTimes(double soakedMs)
{
    printf("      %d movements (%d sent again), %d resizes, %d moves, %d About boxes in %s\n",
           Done.movements, Done.movementsSentAgain, Done.resizes, Done.moves, Done.boxes,
           Seconds(soakedMs).c_str());
    printf("      time taken by resizes %s, moves %s, movements %s, boxes %s, memory settling %s\n",
           Seconds(Took.resizes).c_str(), Seconds(Took.moves).c_str(),
           Seconds(Took.movements).c_str(), Seconds(Took.boxes).c_str(),
           Seconds(Took.settling).c_str());
    fflush(stdout);
}

void Soak(const char* exe)
{
    MoveMouse(POINT{0, 0});
    if (!Start(exe))
        return;
    const std::vector<HWND> firstPanel = ChildWindows(App.window);
    const double start = Milliseconds();
    Soaked soaked = {};
    try {
        RunRounds(soaked);
    } catch (const Wrong& wrong) {
        PrintTimes(Milliseconds() - start);
        Case c("along the way: " + RoundName + ": " + wrong.action);
        c.Expect(false, wrong.what, wrong.expected, wrong.shown);
        c.Note("the soak stopped there; the checks of its end did not run");
        return;
    }
    PrintTimes(Milliseconds() - start);
    CheckWindows(firstPanel);
    CheckWorkingSetGrowth(soaked.warm.workingSet, soaked.endWorkingSet);
    CheckGrowth("private memory", soaked.warm.privateBytes, soaked.end.privateBytes,
                PrivateGrowthBound);
    CheckObjects(soaked.warmObjects);
    CheckTally();
    CheckReadouts();
    CheckIdleProcessor(App);
    CheckClose();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: soak_driver zelvimo.exe\n");
        return 2;
    }
    Soak(argv[1]);
    return FinishRun(App);
}

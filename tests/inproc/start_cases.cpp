// The program's start and end under the platform: the class it registers,
// the window and the first panel it makes and in which order, where the
// window lands on screens of every size, the start refused by the platform,
// and the exit code however the loop ends.
#include "inproc.h"
#include "tests/support/program_texts.h"

#include <stdint.h>

namespace {

// The start, up to the loop's first fetch: the creation's messages, where
// the size handler's panel build finds no parent yet and makes nothing,
// then the first panel, in the client area of a window of the asked size.
const Expect StartRecord[] = {
    Msg(WM_CREATE, Sent | CheckResult),
    Msg(WM_SIZE, Sent | StartClient | CheckW | CheckResult, SIZE_RESTORED),
    Msg(WM_MOVE, Sent | CheckResult),
    Build(StartClient),
    End,
};

// The user closes the window: the destruction posts the quit; the
// controls go with the window, by the platform's hand.
const Expect ClosedRecord[] = {
    Msg(WM_DESTROY, Sent | CheckResult),
    End,
};

// Nothing at all: a start refused shows nothing and builds no panel.
const Expect Nothing[] = {End};

// The class record as the platform keeps it: the system's arrow (shared,
// so the same handle whoever loads it), the module's icon for both sizes,
// double clicks, the light grey stock brush.
void ClassRecord(Run& run)
{
    WNDCLASSEXA record = {};
    record.cbSize = sizeof record;
    Findings& f = run.verdict;
    if (!GetClassInfoExA(GetModuleHandleA(NULL), MainClass, &record)) {
        f.Fail("the main window's class is not registered");
        return;
    }
    f.ExpectText("class name, as the window reports it", MainClass, ClassName(MainWindow()));
    f.ExpectBits("class style", CS_DBLCLKS, record.style);
    f.ExpectBits("cursor: the system's arrow",
                 reinterpret_cast<uintptr_t>(LoadCursorA(NULL, IDC_ARROW)),
                 reinterpret_cast<uintptr_t>(record.hCursor));
    f.ExpectBits("icon: the module's", reinterpret_cast<uintptr_t>(ModuleIcon()),
                 reinterpret_cast<uintptr_t>(record.hIcon));
    f.ExpectBits("small icon: the same", reinterpret_cast<uintptr_t>(record.hIcon),
                 reinterpret_cast<uintptr_t>(record.hIconSm));
    f.ExpectBits("background brush", reinterpret_cast<uintptr_t>(GetStockObject(LTGRAY_BRUSH)),
                 reinterpret_cast<uintptr_t>(record.hbrBackground));
    f.ExpectBits("procedure", reinterpret_cast<uintptr_t>(&WndProc),
                 reinterpret_cast<uintptr_t>(record.lpfnWndProc));
    f.ExpectNumber("class bytes", 0, record.cbClsExtra);
    f.ExpectNumber("window bytes", 0, record.cbWndExtra);
    f.Expect(record.lpszMenuName == nullptr, "menu", "none", "one");
}

// The window as made: its caption, style and owner. The platform clips
// every top-level window by its siblings, whatever its style asks.
void MainWindowRecord(Run& run)
{
    Findings& f = run.verdict;
    char caption[64] = "";
    GetWindowTextA(MainWindow(), caption, sizeof caption);
    f.ExpectText("caption", Caption, caption);
    f.ExpectBits("style", MainStyle,
                 static_cast<uint32_t>(GetWindowLongA(MainWindow(), GWL_STYLE)) & ~WS_CLIPSIBLINGS);
    f.ExpectBits("owner", 0, reinterpret_cast<uintptr_t>(GetWindow(MainWindow(), GW_OWNER)));
}

// Shown with SW_SHOWNORMAL, whatever show state WinMain was given: the
// program's one ShowWindow call at the main window, and what the platform
// made of it.
void ShownAsNormal(Run& run)
{
    Findings& f = run.verdict;
    std::string given;
    for (int state : MainShowStates())
        given += (given.empty() ? "" : ", ") + std::to_string(state);
    f.Expect(MainShowStates().size() == 1 && MainShowStates()[0] == SW_SHOWNORMAL,
             "the program's ShowWindow calls at the main window", "one, with SW_SHOWNORMAL (1)",
             given.empty() ? "none" : given);
    const HWND window = MainWindow();
    f.Expect(IsWindowVisible(window) != 0, "visible", "yes", "no");
    f.ExpectBits("WS_VISIBLE of the style", WS_VISIBLE,
                 static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE)) & WS_VISIBLE);
    f.Expect(!IsIconic(window) && !IsZoomed(window), "shown", "normal", "minimised or maximised");
}

const Step StartSteps[] = {
    LOG(StartRecord),
    LOOK(ShownAsNormal),
    {WindowAt, 262, 184, MainWidth, MainHeight},
    {ShowsResolution, 1024, 768},
    {ShowsClient},
    {Shows, PositionLabel, 262, 184},
    {Shows, MouseLabel, Blank},
    LOOK(ClassRecord),
    LOOK(MainWindowRecord),
    {BoxesOpen, 0},
    {Close},
    Done,
};

// Neither the requested show state nor the command line changes anything.
const Step ShownNormally[] = {
    LOOK(ShownAsNormal),
    {WindowAt, 262, 184, MainWidth, MainHeight},
    {ShowsClient},
    {Close},
    Done,
};

// Centred with the quotient truncated toward zero, also where the screen
// is smaller than the window or odd; the window's corner off the screen
// shows as 0. The first panel shows the creation's readouts.
#define CENTRED(name, width, height, x, y)                                              \
    const Step name[] = {                                                               \
        {WindowAt, x, y, MainWidth, MainHeight}, {ShowsResolution, width, height},     \
        {Shows, PositionLabel, x, y}, {ShowsClient}, {Close}, Done,                    \
    }
CENTRED(On800x600, 800, 600, 150, 100);
CENTRED(On1280x1024, 1280, 1024, 390, 312);
CENTRED(On499x399, 499, 399, 0, 0);
CENTRED(On498x398, 498, 398, -1, -1);
CENTRED(On501x401, 501, 401, 0, 0);
CENTRED(On320x200, 320, 200, -90, -100);

// The line is built once, from the screen size read at start: a second
// creation message on a screen of another size, and the builds after it,
// leave it.
const Expect SecondCreation[] = {
    Msg(WM_CREATE, Sent | CheckResult),
    End,
};
// Sent as another program would, with a creation record: Wine 10 delivers
// no creation message without one.
const CREATESTRUCTA Forged = {};
const Step CreatedTwice[] = {
    {ScreenIs, 1280, 1024},
    {Send, WM_CREATE, 0, reinterpret_cast<long>(&Forged)},
    LOG(SecondCreation),
    {ShowsResolution, 1024, 768},
    {SizeTo, 600, 500},
    {MoveTo, 10, 20},
    {ShowsResolution, 1024, 768},
    {Close},
    Done,
};

const Step NoSteps[] = {Done};

// The exit code is the parameter of the quit that ends the loop, whoever
// posts it and however the window goes; a box's own loop leaves the quit
// for the program's.
const Step Destroyed[] = {{Destroy}, Done};
const Step QuitWith7[] = {{PostQuit, 7}, Done};
const Step QuitLarge[] = {{PostQuit, 0x12345678}, Done};
const Step QuitInABox[] = {
    {Post, WM_COMMAND, AboutButtonId}, {BoxesOpen, 1}, {PostQuit, 9}, Done,
};
const Step QuitInANestedBox[] = {
    {Post, WM_COMMAND, AboutButtonId}, {Post, WM_COMMAND, AboutButtonId}, {BoxesOpen, 2},
    {PostQuit, 11}, Done,
};

const Row StartRows[] = {
    {"start: creation, first panel, class and window in order", 1024, 768, AsIs, StartSteps, 0,
     ClosedRecord},
    {"start: show state minimised and a command line change nothing", 1024, 768, AsIs,
     ShownNormally, 0, nullptr, SW_SHOWMINIMIZED, "/x"},
    {"start: show state hidden changes nothing", 1024, 768, AsIs, ShownNormally, 0, nullptr,
     SW_HIDE, "a b"},
    {"start: show state maximised with options changes nothing", 1024, 768, AsIs, ShownNormally,
     0, nullptr, SW_SHOWMAXIMIZED, "-minimise --hide"},
    {"start: centred on 800 x 600", 800, 600, AsIs, On800x600, 0, nullptr},
    {"start: centred on 1280 x 1024", 1280, 1024, AsIs, On1280x1024, 0, nullptr},
    {"start: centred on 499 x 399, truncated toward zero", 499, 399, AsIs, On499x399, 0, nullptr},
    {"start: centred on 498 x 398, a pixel off the screen", 498, 398, AsIs, On498x398, 0, nullptr},
    {"start: centred on 501 x 401", 501, 401, AsIs, On501x401, 0, nullptr},
    {"start: centred on 320 x 200, smaller than the window", 320, 200, AsIs, On320x200, 0, nullptr},
    {"start: a second creation message leaves the resolution line", 1024, 768, AsIs,
     CreatedTwice, 0, nullptr},
    {"start: the class name taken first ends the program with 1", 0, 0, ClassTaken, NoSteps, 1,
     Nothing},
    {"start: the main window refused ends the program with 1", 0, 0, CreationRefused, NoSteps, 1,
     Nothing},
    {"end: the window destroyed gives 0", 0, 0, AsIs, Destroyed, 0, ClosedRecord},
    {"end: a quit posted with 7 gives 7", 0, 0, AsIs, QuitWith7, 7, Nothing},
    {"end: a quit posted with a large code gives it", 0, 0, AsIs, QuitLarge, 0x12345678, nullptr},
    {"end: a quit posted while a box is open gives its code", 0, 0, AsIs, QuitInABox, 9, nullptr},
    {"end: a quit posted in a box opened from a box gives its code", 0, 0, AsIs,
     QuitInANestedBox, 11, nullptr},
};

}  // namespace

void StartCases(const Prefixes& prefix)
{
    RunTable(StartRows, __FILE__, prefix);
}

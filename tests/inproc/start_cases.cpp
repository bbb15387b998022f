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
const std::vector<Expect> StartRecord = {
    Msg(WM_CREATE, Sent | CheckResult),
    Msg(WM_SIZE, Sent | StartClient | CheckW | CheckResult, SIZE_RESTORED),
    Msg(WM_MOVE, Sent | CheckResult),
    Build(StartClient),
};

// The user closes the window: the destruction posts the quit; the
// controls go with the window, by the platform's hand.
const std::vector<Expect> ClosedRecord = {
    Msg(WM_DESTROY, Sent | CheckResult),
};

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

// Centred with the quotient truncated toward zero, also where the screen
// is smaller than the window or odd; the window's corner off the screen
// shows as 0. The first panel shows the creation's readouts.
// Its steps point at the row's line.
Row Centred(const char* name, int width, int height, long x, long y, CALLED_AT)
{
    return Named(name, {WindowIsAt(x, y, MainWidth, MainHeight, file, line),
                       ShowsScreen(width, height, file, line),
                       ShowsLine(PositionLabel, x, y, file, line), ShowsClientArea(file, line),
                       CloseWindow(file, line)})
        .OnScreen(width, height);
}

// Neither the requested show state nor the command line changes anything.
Row ShownNormally(const char* name, int state, const char* commandLine, CALLED_AT)
{
    return Named(name, {Judges(ShownAsNormal, file, line),
                       WindowIsAt(262, 184, MainWidth, MainHeight, file, line),
                       ShowsClientArea(file, line), CloseWindow(file, line)})
        .OnScreen(1024, 768)
        .ShownAs(state, commandLine);
}

// Sent as another program would, with a creation record: Wine 10 delivers
// no creation message without one.
const CREATESTRUCTA Forged = {};

}  // namespace

const std::vector<Row> StartRows = {
    Named("start: creation, first panel, class and window in order",
         {Records(StartRecord), Judges(ShownAsNormal), WindowIsAt(262, 184, MainWidth, MainHeight),
          ShowsScreen(1024, 768), ShowsClientArea(), ShowsLine(PositionLabel, 262, 184),
          ShowsBlank(MouseLabel), Judges(ClassRecord), Judges(MainWindowRecord), BoxesAreOpen(0),
          CloseWindow()})
        .OnScreen(1024, 768)
        .EndRecord(ClosedRecord),
    ShownNormally("start: show state minimised and a command line change nothing",
                  SW_SHOWMINIMIZED, "/x"),
    ShownNormally("start: show state hidden changes nothing", SW_HIDE, "a b"),
    ShownNormally("start: show state maximised with options changes nothing", SW_SHOWMAXIMIZED,
                  "-minimise --hide"),
    Centred("start: centred on 800 x 600", 800, 600, 150, 100),
    Centred("start: centred on 1280 x 1024", 1280, 1024, 390, 312),
    Centred("start: centred on 499 x 399, truncated toward zero", 499, 399, 0, 0),
    Centred("start: centred on 498 x 398, a pixel off the screen", 498, 398, -1, -1),
    Centred("start: centred on 501 x 401", 501, 401, 0, 0),
    Centred("start: centred on 320 x 200, smaller than the window", 320, 200, -90, -100),
    // The line is built once, from the screen size read at start: a second
    // creation message on a screen of another size, and the builds after
    // it, leave it.
    Named("start: a second creation message leaves the resolution line",
         {ScreenOf(1280, 1024), SendMessageTo(WM_CREATE, 0, reinterpret_cast<LPARAM>(&Forged)),
          Records({Msg(WM_CREATE, Sent | CheckResult)}), ShowsScreen(1024, 768),
          SizeWindowTo(600, 500), MoveWindowTo(10, 20), ShowsScreen(1024, 768), CloseWindow()})
        .OnScreen(1024, 768),
    // A start refused shows nothing and builds no panel.
    Named("start: the class name taken first ends the program with 1", {})
        .StartedWith(ClassTaken)
        .EndsWith(1)
        .EndRecord({}),
    Named("start: the main window refused ends the program with 1", {})
        .StartedWith(CreationRefused)
        .EndsWith(1)
        .EndRecord({}),
    // The exit code is the parameter of the quit that ends the loop, whoever
    // posts it and however the window goes; a box's own loop leaves the
    // quit for the program's.
    Named("end: the window destroyed gives 0", {DestroyWindowOf()}).EndRecord(ClosedRecord),
    Named("end: a quit posted with 7 gives 7", {QuitWith(7)}).EndsWith(7).EndRecord({}),
    Named("end: a quit posted with a large code gives it", {QuitWith(0x12345678)})
        .EndsWith(0x12345678),
    Named("end: a quit posted while a box is open gives its code",
         {PostMessageTo(WM_COMMAND, AboutButtonId, 0), BoxesAreOpen(1), QuitWith(9)})
        .EndsWith(9),
    Named("end: a quit posted in a box opened from a box gives its code",
         {PostMessageTo(WM_COMMAND, AboutButtonId, 0), PostMessageTo(WM_COMMAND, AboutButtonId, 0),
          BoxesAreOpen(2), QuitWith(11)})
        .EndsWith(11),
};

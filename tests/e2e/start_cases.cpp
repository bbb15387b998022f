// Cases before and right after the start: the cursor parked, the program
// started as a double-click starts it and closed again, then as a shell
// would start it, its main window, the first panel and
// the readouts it shows.
#include "cases.h"

#include <algorithm>

// The start's readouts case judges where the cursor got to.
void ParkCursor()
{
    MoveMouse(POINT{0, 0});
}

// The program started by launch, given its Windows path, and its main
// window awaited; a start that fails, and a program that shows no window
// (which is ended), fail the case.
template <class Launch>
static bool StartWithWindow(Case& c, const char* exe, Launch launch)
{
    const std::string path = WindowsPath(exe);
    if (!launch(path.c_str())) {
        c.Fail("CreateProcessA failed for " + path + ", error " + std::to_string(GetLastError()));
        return false;
    }
    App.window = WaitForTopLevel(App, MainClass);
    if (!App.window) {
        c.Fail(std::string("no visible window of class \"") + MainClass + "\" within " +
               std::to_string(ResultDeadlineMs) + " ms");
        AbandonProgram(App);
        return false;
    }
    return true;
}

// Started with no show state and no arguments, as a double-click in a file
// window starts it: the panel that WinMain builds is the one on the screen,
// with no size message after it to build it again, so it alone must show the
// banner and every text. Judged before anything changes the window, then
// closed.
void CheckDoubleClickStart(const char* exe)
{
    {
        Case c(std::string("double-click start: no show state, a window of class \"") + MainClass +
                   "\" with its panel",
               ProcessBudgetMs);
        if (!StartWithWindow(c, exe, [](const char* path) { return StartAsDoubleClick(path, App); }))
            return;
        Settle(c, [](Findings& look) {
            look.Expect(!IsIconic(App.window) && !IsZoomed(App.window), "shown", "normal",
                        "minimised or maximised");
            look.Expect(PanelComplete(App.window), "panel", "seven visible controls",
                        std::to_string(PanelControls().size()) + " controls");
        });
    }
    CheckFirstPanel("panel: a double-click start's first panel: the seven controls");
    CheckBannerPixels(
        "pixels: a double-click start's first panel: the banner shows its three colours inside its control");
    CheckDrawnPanel(
        "drawn: a double-click start's first panel: readout lines, frame title and button caption on the screen");
    Case c("double-click start: closes with exit code 0", ProcessBudgetMs);
    DWORD exitCode = STILL_ACTIVE;
    CloseProgram(App, exitCode);
    c.ExpectNumber("exit code", 0, long(exitCode));
    AbandonProgram(App);
}

bool Start(const char* exe)
{
    Case c(std::string("start: with a command line and a minimised show state, a window of class \"") +
               MainClass + "\"",
           ProcessBudgetMs);
    const auto minimised = [](const char* path) {
        return StartProgram(path, "/ignored --also-ignored 42", SW_SHOWMINIMIZED, App);
    };
    if (!StartWithWindow(c, exe, minimised))
        return false;
    return Settle(c, [](Findings& look) {
        look.ExpectNumber("child controls", PanelChildren, long(PanelControls().size()));
    });
}

void CheckShownNormally()
{
    Case c("start: the show state asked for changes nothing (shown normal)");
    Settle(c, [](Findings& look) {
        look.Expect(!IsIconic(App.window), "minimised", "no", "yes");
        look.Expect(!IsZoomed(App.window), "maximised", "no", "yes");
        look.Expect(IsWindowVisible(App.window) != 0, "visible", "yes", "no");
    });
}

void CheckCaption()
{
    Case c("main window: caption");
    c.ExpectText("caption", Caption, WindowText(App.window));
}

void CheckCentred()
{
    Case c("main window: outer rectangle centred on the screen");
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The system keeps a window within its largest tracking size, which on a
    // small screen is below the size asked for.
    const int width = std::min(MainWidth, GetSystemMetrics(SM_CXMAXTRACK));
    const int height = std::min(MainHeight, GetSystemMetrics(SM_CYMAXTRACK));
    RECT expected = {(screenWidth - MainWidth) / 2, (screenHeight - MainHeight) / 2, 0, 0};
    expected.right = expected.left + width;
    expected.bottom = expected.top + height;
    const RECT actual = ScreenRect(App.window);
    c.Expect(EqualRect(&expected, &actual) != 0, "outer rectangle", Rectangle(expected),
             Rectangle(actual));
}

void CheckStyle()
{
    Case c("main window: style, extended style, class style, no menu");
    // Every top-level window is given WS_CLIPSIBLINGS, and a window with a
    // sizing border the raised edge, by the system itself.
    c.ExpectBits("style", MainStyle | WS_CLIPSIBLINGS, GetWindowLongA(App.window, GWL_STYLE));
    c.ExpectBits("extended style", WS_EX_WINDOWEDGE, GetWindowLongA(App.window, GWL_EXSTYLE));
    c.ExpectBits("class style", CS_DBLCLKS, GetClassLongA(App.window, GCL_STYLE));
    c.Expect(GetMenu(App.window) == NULL, "menu", "none", "a menu");
}

void CheckFirstPanel(const char* name)
{
    Case c(name);
    Settle(c, LookAtPanel);
}

void CheckStartReadouts()
{
    Case c("readouts: the four lines after the start (mouse line blank, cursor still at (0, 0))");
    // What the lines are read against: the cursor where the start found
    // it, and the code page the program's bytes are shown in.
    const POINT cursor = CursorNow();
    c.Expect(cursor.x == 0 && cursor.y == 0, "the cursor, parked before the start", Point(0, 0),
             Point(cursor.x, cursor.y));
    c.ExpectNumber("ANSI code page, so that texts compare byte for byte", 1252, long(GetACP()));
    const auto look = [](Findings& f) { LookAtReadouts(f, MouseLineExact, MouseTemplate.blank); };
    // The first movement message, with the cursor still at (0, 0), shows
    // nothing either.
    if (Settle(c, look) && DeliverStillMovement(c))
        Settle(c, look);
}

void CheckLegibility()
{
    Case c("legibility: each readout line, in the panel's font, fits its label");
    // The widest digit stands in every field, so that any value fits.
    char widest = '0';
    LONG widestWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const LONG width = TextExtent(GuiFont(), std::string(1, digit), 1).cx;
        if (width > widestWidth) {
            widestWidth = width;
            widest = digit;
        }
    }
    const std::string wide(4, widest);
    // What each label holds now, and the widest line it can come to hold,
    // against the label as the platform made it.
    struct Line {
        const char* role;
        int label;
        std::string text;
    };
    const Line lines[] = {
        {"resolution line as shown", ResolutionLabel, ControlText(ResolutionLabel)},
        {"size line as shown", SizeLabel, ControlText(SizeLabel)},
        {"position line as shown", PositionLabel, ControlText(PositionLabel)},
        {"mouse line as shown", MouseLabel, ControlText(MouseLabel)},
        {"widest resolution line", ResolutionLabel, ResolutionLineWith(wide, wide)},
        {"widest size line", SizeLabel, FilledLine(SizeTemplate, wide, wide)},
        {"widest position line", PositionLabel, FilledLine(PositionTemplate, wide, wide)},
        {"widest mouse line", MouseLabel, FilledLine(MouseTemplate, wide, wide)},
    };
    for (const Line& line : lines) {
        // Trailing spaces draw nothing; a label clips or wraps only them.
        const std::string drawn = line.text.substr(0, line.text.find_last_not_of(' ') + 1);
        const SIZE size = TextExtent(GuiFont(), drawn, drawn.size());
        RECT label = {0, 0, 0, 0};
        GetClientRect(Control(line.label), &label);
        c.Expect(size.cx <= label.right && size.cy <= label.bottom,
                 std::string(line.role) + " " + Quoted(drawn),
                 "at most the label's " + std::to_string(label.right) + " x " +
                     std::to_string(label.bottom),
                 std::to_string(size.cx) + " x " + std::to_string(size.cy));
    }
}

// Cases before and right after the start: the cursor parked, the program
// started as a double-click starts it and closed again, then as a shell
// would start it, its main window, the first panel and
// the readouts it shows.
#include "cases.h"

#include <algorithm>

void ParkCursor()
{
    Case c("setup: the cursor waits at (0, 0) before the start");
    MoveMouseTo(c, POINT{0, 0});
    c.ExpectNumber("ANSI code page, so that texts compare byte for byte", 1252, long(GetACP()));
}

// Started with no show state and no arguments, as a double-click in a file
// window starts it: the panel that WinMain builds is the one on the screen,
// with no size message after it to build it again, so it alone must show the
// banner and every text. Judged before anything changes the window, then
// closed.
void CheckDoubleClickStart(const char* exe)
{
    const char* const when = "a double-click start's first panel";
    {
        Case c(std::string("double-click start: no show state, a window of class \"") + MainClass +
                   "\" with its panel",
               ProcessBudgetMs);
        const std::string path = WindowsPath(exe);
        if (!StartAsDoubleClick(path.c_str(), App)) {
            c.Fail("CreateProcessA failed for " + path + ", error " +
                   std::to_string(GetLastError()));
            return;
        }
        App.window = WaitForTopLevel(App, MainClass);
        if (!App.window) {
            c.Fail(std::string("no visible window of class \"") + MainClass + "\" within " +
                   std::to_string(ResultDeadlineMs) + " ms");
            AbandonProgram(App);
            return;
        }
        Settle(c, [](Findings& look) {
            look.Expect(!IsIconic(App.window) && !IsZoomed(App.window), "shown", "normal",
                        "minimised or maximised");
            look.Expect(PanelComplete(App.window), "panel", "seven visible controls",
                        std::to_string(PanelControls().size()) + " controls");
        });
    }
    CheckFirstPanel(when);
    CheckBannerPixels(when);
    CheckDrawnPanel(when);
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
    const std::string path = WindowsPath(exe);
    if (!StartProgram(path.c_str(), "/ignored --also-ignored 42", SW_SHOWMINIMIZED, App)) {
        c.Fail("CreateProcessA failed for " + path + ", error " + std::to_string(GetLastError()));
        return false;
    }
    App.window = WaitForTopLevel(App, MainClass);
    if (!App.window) {
        c.Fail(std::string("no visible window of class \"") + MainClass + "\" within " +
               std::to_string(ResultDeadlineMs) + " ms");
        return false;
    }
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

void CheckFirstPanel(const std::string& when)
{
    Case c("panel: " + when + ": the seven controls");
    Settle(c, LookAtPanel);
}

void CheckStartReadouts()
{
    Case c("readouts: the four lines after the start (mouse line blank, cursor still at (0, 0))");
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
    // The lines as the readouts case expects them on the screen.
    struct Line {
        const char* role;
        int label;
        std::string text;
    };
    const Line lines[] = {
        {"resolution line as shown", ResolutionLabel, ExpectedLine(App.window, ResolutionLabel)},
        {"size line as shown", SizeLabel, ExpectedLine(App.window, SizeLabel)},
        {"position line as shown", PositionLabel, ExpectedLine(App.window, PositionLabel)},
        {"mouse line as shown", MouseLabel, MouseTemplate.blank},
        {"widest resolution line", ResolutionLabel, ResolutionLineWith(wide, wide)},
        {"widest size line", SizeLabel, FilledLine(SizeTemplate, wide, wide)},
        {"widest position line", PositionLabel, FilledLine(PositionTemplate, wide, wide)},
        {"widest mouse line", MouseLabel, FilledLine(MouseTemplate, wide, wide)},
    };
    for (const Line& line : lines) {
        // Trailing spaces draw nothing; a label clips or wraps only them.
        const std::string drawn = line.text.substr(0, line.text.find_last_not_of(' ') + 1);
        const SIZE size = TextExtent(GuiFont(), drawn, drawn.size());
        const PanelPart& label = PanelParts[line.label];
        c.Expect(size.cx <= label.width && size.cy <= label.height,
                 std::string(line.role) + " " + Quoted(drawn),
                 "at most " + std::to_string(label.width) + " x " + std::to_string(label.height),
                 std::to_string(size.cx) + " x " + std::to_string(size.cy));
    }
}

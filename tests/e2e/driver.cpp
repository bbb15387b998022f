// End to end: starts the real program, drives it with mouse input and window
// changes as a user would, and checks each visible behaviour as a named case.
//
//   e2e_driver.exe zelvimo.exe
//
// Every case prints one verdict line; a failure says what it expected and
// what it found. The last line counts them, and any failure makes the exit
// code non-zero.
#include "drawn.h"
#include "png.h"
#include "session.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// ---- Verdicts --------------------------------------------------------------

int PassedCount, FailedCount;

// Shows a text byte for byte: printable ASCII as is, anything else escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (unsigned char c : text) {
        char escaped[8];
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            quoted += char(c);
        } else {
            snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        }
    }
    return quoted + "\"";
}

std::string Hex(unsigned long value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

std::string Point(long x, long y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Rectangle(const RECT& rect)
{
    return Point(rect.left, rect.top) + " " + std::to_string(rect.right - rect.left) + " x " +
           std::to_string(rect.bottom - rect.top);
}

// What a look at the program found wrong, each with expected and actual.
class Findings {
public:
    bool Expect(bool holds, const std::string& what, const std::string& expected,
                const std::string& actual)
    {
        if (!holds)
            problems_.push_back(what + "\n        expected " + expected + "\n        actual   " +
                                actual);
        return holds;
    }

    bool ExpectText(const std::string& what, const std::string& expected, const std::string& actual)
    {
        return Expect(expected == actual, what, Quoted(expected), Quoted(actual));
    }

    bool ExpectNumber(const std::string& what, long expected, long actual)
    {
        return Expect(expected == actual, what, std::to_string(expected), std::to_string(actual));
    }

    bool ExpectBits(const std::string& what, unsigned long expected, unsigned long actual)
    {
        return Expect(expected == actual, what, Hex(expected), Hex(actual));
    }

    void Fail(const std::string& what) { problems_.push_back(what); }

    // A line for the report of a failure already found.
    void Note(const std::string& line) { problems_.push_back(line); }

    void Take(const Findings& other)
    {
        problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
    }

    bool Clean() const { return problems_.empty(); }

protected:
    std::vector<std::string> problems_;
};

// One named case; it prints its verdict when it ends.
class Case : public Findings {
public:
    explicit Case(std::string name) : name_(std::move(name)), start_(GetTickCount()) {}

    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;

    ~Case()
    {
        const unsigned long ms = GetTickCount() - start_;
        if (!notApplicable_.empty()) {
            printf("n/a   %s: %s\n", name_.c_str(), notApplicable_.c_str());
        } else if (problems_.empty()) {
            ++PassedCount;
            printf("ok    %s (%lu ms)\n", name_.c_str(), ms);
        } else {
            ++FailedCount;
            printf("FAIL  %s (%lu ms)\n", name_.c_str(), ms);
            for (const std::string& problem : problems_)
                printf("      %s\n", problem.c_str());
        }
        fflush(stdout);
    }

    // The case cannot be done on this screen; it counts neither way.
    void NotApplicable(const std::string& reason) { notApplicable_ = reason; }

private:
    std::string name_;
    DWORD start_;
    std::string notApplicable_;
};

// Looks again and again until look() finds nothing wrong or the deadline
// passes, and keeps what the last look found. The program and the system
// pass through in-between states (a window restored but not yet resized, a
// panel half rebuilt), which only the end state has to get right.
template <class Look>
bool Settle(Findings& findings, Look look)
{
    Findings last;
    WaitFor([&] {
        last = Findings();
        look(last);
        return last.Clean();
    });
    findings.Take(last);
    return last.Clean();
}

// ---- What the program must show --------------------------------------------

const char MainClass[] = "Mouse";
const char Caption[] = "Zelvimo Version 1.0";
const char AboutText[] =
    "       Programm\xE9 par Orvandel, ann\xE9"
    "e 2002.                 \n"
    "Utilitaire de programmation en C++ pour les coordonn\xE9"
    "es          \n"
    "\n"
    "                  E-mail:  orvandel@example.org";

const int MainWidth = 500, MainHeight = 400;
const DWORD MainStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
const int PanelExtent = 300;  // both axes of the centring subtract this

// A readout field: four digits, values beyond either end shown as the end.
std::string Field(long value)
{
    char digits[8];
    snprintf(digits, sizeof digits, "%04ld", value < 0 ? 0 : value > 9999 ? 9999 : value);
    return digits;
}

const char BlankField[] = "    ";

std::string ReadoutLine(const char* caption, const std::string& x, const std::string& y)
{
    return std::string(caption) + "    X = " + x + "    Y = " + y + "     ";
}

const char SizeCaption[] = "Taille de la Fen\xEAtre:";
const char PositionCaption[] = "Position de la Fen\xEAtre:";
const char MouseCaption[] =
    "Coordonn\xE9"
    "es de la Souris:";
const char ResolutionPrefix[] = "R\xE9solution de l'Ecran:     X = ";

std::string SizeLine(long width, long height)
{
    return ReadoutLine(SizeCaption, Field(width), Field(height));
}

std::string PositionLine(long x, long y)
{
    return ReadoutLine(PositionCaption, Field(x), Field(y));
}

std::string MouseLine(long x, long y)
{
    return ReadoutLine(MouseCaption, Field(x), Field(y));
}

const std::string BlankMouseLine = ReadoutLine(MouseCaption, BlankField, BlankField);

// The screen size with leading zeros dropped down to two digits.
std::string ResolutionLine(int width, int height)
{
    char line[64];
    snprintf(line, sizeof line, "%s%02d    Y = %02d", ResolutionPrefix, width, height);
    return line;
}

// The panel's controls, topmost first, which is the order they are made in;
// positions are from the panel's corner.
struct ControlSpec {
    const char* role;
    const char* className;  // as the system reports it
    DWORD exStyle;
    DWORD style;
    int x, y, width, height;
    int id;
};

const ControlSpec Controls[PanelChildren] = {
    {"frame", "Button", 0, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 300, 100, 0},
    {"About button", "Button", 0, WS_CHILD | WS_VISIBLE | WS_BORDER, 205, 245, 95, 25, 101},
    {"banner", "Static", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 125, 300, 100, 0},
    {"resolution label", "Static", 0, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 10, 20, 250, 15, 0},
    {"size label", "Static", 0, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 10, 40, 250, 15, 0},
    {"position label", "Static", 0, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 10, 60, 250, 15, 0},
    {"mouse label", "Static", 0, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 10, 80, 250, 15, 0},
};

// The texts of the controls that are not readouts.
const char* const FixedTexts[] = {"Les Informations Relatives: ", "&A Propos...", ""};

// ---- The running program ---------------------------------------------------

Program App;
std::string ExpectedMouseLine = BlankMouseLine;  // what the mouse line should show now

std::vector<HWND> PanelControls()
{
    return ChildWindows(App.window);
}

HWND Control(int index)
{
    std::vector<HWND> children = PanelControls();
    return size_t(index) < children.size() ? children[index] : NULL;
}

std::string ControlText(int index)
{
    return WindowText(Control(index));
}

// Waits for the text of a control to become expected, then judges it.
bool ExpectControlText(Findings& f, const std::string& what, int index, const std::string& expected)
{
    return Settle(f, [&](Findings& look) { look.ExpectText(what, expected, ControlText(index)); });
}

SIZE ClientExtent()
{
    RECT client = {};
    GetClientRect(App.window, &client);
    SIZE extent = {client.right, client.bottom};
    return extent;
}

// Where the panel's control index belongs in the client area as it is now.
RECT PanelPart(int index)
{
    const SIZE client = ClientExtent();
    const POINT origin = {(client.cx - PanelExtent) / 2, (client.cy - PanelExtent) / 2};
    const ControlSpec& spec = Controls[index];
    RECT part = {origin.x + spec.x, origin.y + spec.y, origin.x + spec.x + spec.width,
                 origin.y + spec.y + spec.height};
    return part;
}

// A rectangle of the main window's client area, moved onto the screen.
RECT ClientToScreenRect(RECT rect)
{
    MapWindowPoints(App.window, NULL, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT VisibleClientArea()
{
    RECT client = ClientRectOnScreen(App.window), screen = ScreenBounds(), visible;
    IntersectRect(&visible, &client, &screen);
    return visible;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void MoveMainWindow(int x, int y)
{
    SetWindowPos(App.window, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeMainWindow(int width, int height)
{
    SetWindowPos(App.window, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's corner, and the position line that shows it.
void LookAtPosition(Findings& f, POINT corner)
{
    RECT now = ScreenRect(App.window);
    f.Expect(now.left == corner.x && now.top == corner.y, "window corner",
             Point(corner.x, corner.y), Point(now.left, now.top));
    f.ExpectText("position line", PositionLine(corner.x, corner.y), ControlText(PositionLabel));
}

// Moves the main window, as the user would by its caption, and judges the
// position line.
void MoveAndCheck(Case& c, POINT corner)
{
    MoveMainWindow(corner.x, corner.y);
    Settle(c, [&](Findings& look) { LookAtPosition(look, corner); });
}

// Moves the main window just far enough for a part of its client area to be
// on the screen. False if it cannot be.
bool BringOnScreen(Case& c, RECT clientPart)
{
    const SIZE client = ClientExtent();
    const RECT whole = {0, 0, client.cx, client.cy};
    const RECT screen = ScreenBounds();
    if (!Contains(whole, clientPart) || clientPart.right - clientPart.left > screen.right ||
        clientPart.bottom - clientPart.top > screen.bottom)
        return false;
    const RECT onScreen = ClientToScreenRect(clientPart);
    const long dx = onScreen.left < 0               ? -onScreen.left
                    : onScreen.right > screen.right ? screen.right - onScreen.right
                                                    : 0;
    const long dy = onScreen.top < 0                  ? -onScreen.top
                    : onScreen.bottom > screen.bottom ? screen.bottom - onScreen.bottom
                                                      : 0;
    if (dx != 0 || dy != 0) {
        const RECT window = ScreenRect(App.window);
        MoveAndCheck(c, POINT{window.left + dx, window.top + dy});
    }
    return true;
}

POINT CursorNow()
{
    POINT cursor = {-1, -1};
    GetCursorPos(&cursor);
    return cursor;
}

// Moves the mouse; a cursor that did not get there fails the case.
bool MoveMouseTo(Case& c, POINT screen)
{
    const bool there = MoveMouse(screen);
    const POINT now = CursorNow();
    return c.Expect(there, "cursor position after the movement", Point(screen.x, screen.y),
                    Point(now.x, now.y));
}

std::vector<HWND> AboutBoxes()
{
    return TopLevelWindows(App.process.dwProcessId, "#32770");
}

// A spot in the visible client area from which a stroke of StrokeSteps
// steps can go right and down over the window itself: away from the About
// button and from any About box.
const int StrokeSteps = 6, StrokeStep = 7;
const int StrokeReach = StrokeSteps * StrokeStep + 24;  // the press point lies beyond the strokes

bool FindStrokeStart(POINT& start)
{
    const RECT visible = VisibleClientArea();
    start.x = visible.left + 8;
    start.y = visible.top + 8;
    if (visible.right - start.x < StrokeReach || visible.bottom - start.y < StrokeReach)
        return false;
    std::vector<RECT> obstacles(1, ScreenRect(Control(AboutButton)));
    for (HWND box : AboutBoxes())
        obstacles.push_back(ScreenRect(box));
    const RECT area = {start.x, start.y, start.x + StrokeReach, start.y + StrokeReach};
    for (const RECT& obstacle : obstacles) {
        RECT overlap;
        if (IntersectRect(&overlap, &area, &obstacle))
            return false;
    }
    return true;
}

// ---- Looks shared by several cases -----------------------------------------

// The seven controls of the current panel: class, fixed texts, styles,
// identifiers, and places relative to the client area.
void LookAtPanel(Findings& f)
{
    const std::vector<HWND> children = PanelControls();
    if (!f.ExpectNumber("number of child controls", PanelChildren, long(children.size())))
        return;
    const SIZE client = ClientExtent();
    for (int i = 0; i < PanelChildren; ++i) {
        const ControlSpec& spec = Controls[i];
        const HWND control = children[i];
        const std::string role = spec.role;
        f.Expect(lstrcmpiA(ClassName(control).c_str(), spec.className) == 0, role + ": class",
                 Quoted(spec.className), Quoted(ClassName(control)));
        if (i < int(sizeof FixedTexts / sizeof FixedTexts[0]))
            f.ExpectText(role + ": text", FixedTexts[i], WindowText(control));
        f.ExpectBits(role + ": style", spec.style, GetWindowLongA(control, GWL_STYLE));
        f.ExpectBits(role + ": extended style", spec.exStyle, GetWindowLongA(control, GWL_EXSTYLE));
        f.ExpectNumber(role + ": identifier", spec.id, GetWindowLongA(control, GWL_ID));
        RECT place = ScreenRect(control);
        MapWindowPoints(NULL, App.window, reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = PanelPart(i);
        f.Expect(EqualRect(&place, &expected) != 0,
                 role + ": place in the client area (client " + std::to_string(client.cx) + " x " +
                     std::to_string(client.cy) + ")",
                 Rectangle(expected), Rectangle(place));
    }
}

// What the mouse line may show besides the line expected.
enum MouseLineRule {
    MouseLineExact,
    // After the program's window came to lie under the cursor on the way:
    // the system sends it a movement message, which the program must show
    // as the cursor's screen coordinates.
    MouseLineOrCursor,
    // After the window changed around a still cursor: the system sends
    // movement messages, under Wine with places mapped through the window's
    // position before the change, which the cursor never had. So any place
    // then, in the line's own layout.
    MouseLineAnyPlace,
};

std::string CursorLine()
{
    const POINT cursor = CursorNow();
    return MouseLine(cursor.x, cursor.y);
}

// A mouse line whose fields hold the four digits of some place.
bool ShowsSomePlace(const std::string& line)
{
    const size_t fieldX = strlen(MouseCaption) + 8, fieldY = fieldX + 12;
    if (line.size() != BlankMouseLine.size())
        return false;
    for (size_t field : {fieldX, fieldY})
        for (size_t i = field; i < field + 4; ++i)
            if (line[i] < '0' || line[i] > '9')
                return false;
    return line ==
           MouseLine(atol(line.substr(fieldX, 4).c_str()), atol(line.substr(fieldY, 4).c_str()));
}

void LookAtMouseLine(Findings& f, MouseLineRule rule, const std::string& what = "mouse line")
{
    const std::string shown = ControlText(MouseLabel);
    switch (rule) {
    case MouseLineExact:
        f.ExpectText(what, ExpectedMouseLine, shown);
        break;
    case MouseLineOrCursor:
        f.Expect(shown == ExpectedMouseLine || shown == CursorLine(), what,
                 Quoted(ExpectedMouseLine) + "\n        or, after a movement message, " +
                     Quoted(CursorLine()),
                 Quoted(shown));
        break;
    case MouseLineAnyPlace:
        f.Expect(shown == ExpectedMouseLine || ShowsSomePlace(shown), what,
                 Quoted(ExpectedMouseLine) +
                     "\n        or, after movement messages, the line of some place",
                 Quoted(shown));
        break;
    }
}

// What the mouse line shows, once judged, is what it is expected to keep.
void AdoptMouseLine()
{
    ExpectedMouseLine = ControlText(MouseLabel);
}

// The four readout lines, for the window as it stands now.
void LookAtReadouts(Findings& f, MouseLineRule rule)
{
    f.ExpectText("resolution line",
                 ResolutionLine(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                 ControlText(ResolutionLabel));
    const SIZE client = ClientExtent();
    f.ExpectText("size line", SizeLine(client.cx, client.cy), ControlText(SizeLabel));
    const RECT window = ScreenRect(App.window);
    f.ExpectText("position line", PositionLine(window.left, window.top),
                 ControlText(PositionLabel));
    LookAtMouseLine(f, rule);
}

// After a size change: every control made anew, placed for the new size,
// and the readouts with the new size line.
// Every old control gone, from the system and from the window's children:
// under Wine a control being destroyed can still be listed a moment after it
// stopped being a window.
bool Replaced(const std::vector<HWND>& before)
{
    for (HWND child : PanelControls())
        if (std::find(before.begin(), before.end(), child) != before.end())
            return false;
    for (HWND control : before)
        if (IsWindow(control))
            return false;
    return true;
}

void LookAtRebuiltPanel(Findings& f, const std::vector<HWND>& before)
{
    f.Expect(Replaced(before), "controls replaced", "the old controls all destroyed",
             "some still there");
    LookAtPanel(f);
    LookAtReadouts(f, MouseLineAnyPlace);
}

// Hands the window a movement message with the cursor where it is, as the
// system does when windows change under a still cursor, and waits until the
// program has handled it: a size message of the present size, posted behind
// it, rebuilds the panel only afterwards.
bool DeliverStillMovement(Case& c)
{
    const std::vector<HWND> before = PanelControls();
    POINT cursor = CursorNow();
    ScreenToClient(App.window, &cursor);
    const SIZE client = ClientExtent();
    PostMessageA(App.window, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    PostMessageA(App.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    return Settle(c, [&](Findings& look) {
        look.Expect(PanelControls().size() == PanelChildren && Replaced(before),
                    "the movement message handled", "the panel rebuilt behind it",
                    "the old panel still there");
    });
}

// ---- Drawn text ------------------------------------------------------------

// A field of a line whose pixels are judged on their own: its first byte and
// its length.
struct TextField {
    const char* name;
    size_t first, length;
};

// A text the panel must show on the screen, and the fields in it that must
// have ink when they hold digits and none when blank.
struct DrawnText {
    std::string role;
    int index;
    std::string text;
    std::vector<TextField> fields;
};

std::vector<TextField> TemplateFields(const char* caption)
{
    const size_t x = strlen(caption) + 8;
    return {{"X field", x, 4}, {"Y field", x + 12, 4}};
}

std::vector<TextField> ResolutionFields(const std::string& line)
{
    const size_t x = strlen(ResolutionPrefix);
    const size_t width = line.find(' ', x) - x;
    const size_t y = x + width + 8;
    return {{"width", x, width}, {"height", y, line.size() - y}};
}

// The four readout lines as the window stands now, the mouse line as given.
std::vector<DrawnText> ExpectedReadouts(const std::string& mouseLine)
{
    const SIZE client = ClientExtent();
    const RECT window = ScreenRect(App.window);
    const std::string resolution =
        ResolutionLine(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return {
        {"resolution line", ResolutionLabel, resolution, ResolutionFields(resolution)},
        {"size line", SizeLabel, SizeLine(client.cx, client.cy), TemplateFields(SizeCaption)},
        {"position line", PositionLabel, PositionLine(window.left, window.top),
         TemplateFields(PositionCaption)},
        {"mouse line", MouseLabel, mouseLine, TemplateFields(MouseCaption)},
    };
}

// A captured picture that did not look as expected, kept for a failure's
// report.
struct Evidence {
    std::string role;
    Picture shown, expected;
};

HFONT GuiFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The screen rectangle of a control, if all of it can be seen: inside the
// main window's client area and on the screen.
bool SeenWhole(HWND control, RECT& rect)
{
    rect = ClientRectOnScreen(control);
    return Contains(VisibleClientArea(), rect);
}

// A readout label drawn by the platform, against the same line drawn here on
// one line in the stock GUI font on the label's own background, clipped at
// the label's edge: pixel for pixel. The fields are judged apart as well, so
// that a failure says which one is missing.
void LookAtDrawnLabel(Findings& f, const DrawnText& line, std::vector<Evidence>& evidence)
{
    RECT rect;
    if (!SeenWhole(Control(line.index), rect))
        return;
    const Picture shown = CaptureScreen(rect);
    // The bottom row lies below the font's cells: the label's background.
    const uint32_t background = shown.At(shown.width - 1, shown.height - 1);
    const TextLook look = {GuiFont(), PixelOf(GetSysColor(COLOR_WINDOWTEXT)), background,
                           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX};
    const Picture expected = DrawReference(line.text, shown.width, shown.height, look);
    const Difference d = Compare(expected, shown);
    if (!f.Expect(d.pixels == 0, line.role + " as drawn",
                  "the line drawn in one line in the GUI font: " + Quoted(line.text),
                  std::to_string(d.pixels) + " pixels differ, the first at " +
                      Point(d.first.x, d.first.y) + ", " + Hex(d.expected) + " drawn as " +
                      Hex(d.actual)))
        evidence.push_back({line.role, shown, expected});
    for (const TextField& field : line.fields) {
        const std::string value = line.text.substr(field.first, field.length);
        const int left = TextWidth(GuiFont(), line.text, field.first);
        const int right = TextWidth(GuiFont(), line.text, field.first + field.length);
        const int ink = InkColumns(shown, left, right, 0, shown.height, background);
        const std::string where = line.role + ", " + field.name + " " + Quoted(value) + " at x " +
                                  std::to_string(left) + " to " + std::to_string(right) +
                                  " of a label " + std::to_string(shown.width) + " wide";
        if (value.find_first_not_of(' ') == std::string::npos)
            f.Expect(ink == 0, where, "no ink", std::to_string(ink) + " columns with ink");
        else
            f.Expect(right <= shown.width && ink > 0, where, "ink, within the label",
                     std::to_string(ink) + " columns with ink");
    }
}

// The colours a picture shows most, most frequent first.
std::vector<uint32_t> CommonColours(const Picture& picture, size_t most)
{
    std::vector<std::pair<long, uint32_t>> counts;
    for (uint32_t pixel : picture.pixels) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const std::pair<long, uint32_t>& c) { return c.second == pixel; });
        if (it == counts.end())
            counts.push_back({1, pixel});
        else
            ++it->first;
    }
    std::sort(counts.begin(), counts.end(), std::greater<std::pair<long, uint32_t>>());
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < counts.size() && i < most; ++i)
        colours.push_back(counts[i].second);
    return colours;
}

// A caption that the platform places itself (a frame's title, a button's
// centred text): the text drawn here in one line must stand somewhere in
// the control pixel for pixel, on one of the control's own colours. An
// accelerator's underline may be drawn or hidden, as the system's keyboard
// cues have it.
void LookAtDrawnCaption(Findings& f, const std::string& role, int index, const std::string& text,
                        uint32_t ink, std::vector<Evidence>& evidence)
{
    RECT rect;
    if (!SeenWhole(Control(index), rect))
        return;
    const Picture shown = CaptureScreen(rect);
    Picture first = {0, 0, {}};
    for (uint32_t background : CommonColours(shown, 3))
        for (UINT cue : {0u, UINT(DT_HIDEPREFIX)}) {
            const Picture expected = DrawTight(text, {GuiFont(), ink, background, DT_SINGLELINE | cue});
            if (first.pixels.empty())
                first = expected;
            POINT at;
            if (Find(shown, expected, at))
                return;
        }
    f.Fail(role + " as drawn: " + Quoted(text) +
           " in one line in the GUI font stands nowhere in the control");
    evidence.push_back({role, shown, first});
}

void LookAtDrawnPanel(Findings& f, const std::string& mouseLine, std::vector<Evidence>& evidence)
{
    for (const DrawnText& line : ExpectedReadouts(mouseLine))
        LookAtDrawnLabel(f, line, evidence);
    LookAtDrawnCaption(f, "frame title", InfoFrame, FixedTexts[InfoFrame],
                       PixelOf(GetSysColor(COLOR_WINDOWTEXT)), evidence);
    LookAtDrawnCaption(f, "About button caption", AboutButton, FixedTexts[AboutButton],
                       PixelOf(GetSysColor(COLOR_BTNTEXT)), evidence);
}

// Where a failing run leaves its pictures: beside its log, in the folder the
// test runs in, named after the screen and the case.
std::string EvidencePath(const std::string& name, const char* kind)
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string file = "drawn-" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                       std::to_string(GetSystemMetrics(SM_CYSCREEN)) + "-" + name + "-" + kind +
                       ".png";
    for (char& c : file)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            c = '-';
    return std::string(folder) + "\\" + file;
}

// The same path as the Unix side of Wine names it, for a reader of the log.
std::string HostPath(std::string path)
{
    if (path.compare(0, 3, "Z:\\") == 0)
        path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void SaveEvidence(Case& c, const std::string& when, const std::vector<Evidence>& evidence)
{
    for (const Evidence& e : evidence) {
        const std::string name = when + "-" + e.role;
        const std::string shown = EvidencePath(name, "shown"), expected = EvidencePath(name, "expected");
        if (WritePng(shown, e.shown) && WritePng(expected, e.expected))
            c.Note("pictures of the " + e.role + ": " + HostPath(shown) + " (on the screen), " +
                   HostPath(expected) + " (expected)");
    }
}

// The mouse line that the screen must show: the one last judged, or after
// window changes whatever place the line now holds (see MouseLineAnyPlace).
std::string MouseLineToDraw(MouseLineRule rule)
{
    const std::string shown = ControlText(MouseLabel);
    return rule == MouseLineAnyPlace && ShowsSomePlace(shown) ? shown : ExpectedMouseLine;
}

// The panel's texts as the screen shows them, at a named moment: all that
// can be seen of them.
void CheckDrawnPanel(const std::string& when, MouseLineRule rule)
{
    Case c("drawn: " + when + ": readout lines, frame title and button caption on the screen");
    bool seen = false;
    for (int index : {InfoFrame, AboutButton, ResolutionLabel, SizeLabel, PositionLabel, MouseLabel}) {
        RECT rect;
        seen = seen || SeenWhole(Control(index), rect);
    }
    if (!seen) {
        c.NotApplicable("no text of the panel lies whole on this screen");
        return;
    }
    std::vector<Evidence> evidence;
    if (!Settle(c, [&](Findings& look) {
            evidence.clear();
            LookAtDrawnPanel(look, MouseLineToDraw(rule), evidence);
        }))
        SaveEvidence(c, when, evidence);
}

// ---- The cases -------------------------------------------------------------

void ParkCursor()
{
    Case c("setup: the cursor waits at (0, 0) before the start");
    MoveMouseTo(c, POINT{0, 0});
    c.ExpectNumber("ANSI code page, so that texts compare byte for byte", 1252, long(GetACP()));
}

bool Start(const char* exe)
{
    Case c("start: with a command line and a minimised show state, a window of class \"Mouse\"");
    const std::string path = WindowsPath(exe);
    if (!StartProgram(path.c_str(), "/ignored --also-ignored 42", SW_SHOWMINIMIZED, App)) {
        c.Fail("CreateProcessA failed for " + path + ", error " + std::to_string(GetLastError()));
        return false;
    }
    App.window = WaitForTopLevel(App, MainClass);
    if (!App.window) {
        c.Fail("no visible window of class \"Mouse\" within " + std::to_string(ResultDeadlineMs) +
               " ms");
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

void CheckFirstPanel()
{
    Case c("panel: the seven controls of the first panel");
    Settle(c, LookAtPanel);
}

void CheckStartReadouts()
{
    Case c("readouts: the four lines after the start (mouse line blank, cursor still at (0, 0))");
    Settle(c, [](Findings& look) { LookAtReadouts(look, MouseLineExact); });
    // The first movement message, with the cursor still at (0, 0), shows
    // nothing either.
    if (DeliverStillMovement(c))
        Settle(c, [](Findings& look) { LookAtReadouts(look, MouseLineExact); });
}

void CheckLegibility()
{
    Case c("legibility: each readout line, in the panel's font, fits its 250 x 15 label");
    // The labels are given the stock GUI font, which is one font for every
    // process; another process's font handle cannot be asked for under Wine.
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // The widest digit stands in every field, so that any value fits.
    char widest = '0';
    LONG widestWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        SIZE size;
        GetTextExtentPoint32A(dc, &digit, 1, &size);
        if (size.cx > widestWidth) {
            widestWidth = size.cx;
            widest = digit;
        }
    }
    const std::string wide(4, widest);
    // The lines as the readouts case found them on the screen.
    const SIZE client = ClientExtent();
    const RECT window = ScreenRect(App.window);
    struct Line {
        const char* role;
        std::string text;
    };
    const Line lines[] = {
        {"resolution line as shown",
         ResolutionLine(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))},
        {"size line as shown", SizeLine(client.cx, client.cy)},
        {"position line as shown", PositionLine(window.left, window.top)},
        {"mouse line as shown", ExpectedMouseLine},
        {"widest resolution line", ResolutionPrefix + wide + "    Y = " + wide},
        {"widest size line", ReadoutLine(SizeCaption, wide, wide)},
        {"widest position line", ReadoutLine(PositionCaption, wide, wide)},
        {"widest mouse line", ReadoutLine(MouseCaption, wide, wide)},
    };
    for (const Line& line : lines) {
        // Trailing spaces draw nothing; a label clips or wraps only them.
        const std::string drawn = line.text.substr(0, line.text.find_last_not_of(' ') + 1);
        SIZE size = {};
        GetTextExtentPoint32A(dc, drawn.c_str(), int(drawn.size()), &size);
        c.Expect(size.cx <= 250 && size.cy <= 15, std::string(line.role) + " " + Quoted(drawn),
                 "at most 250 x 15", std::to_string(size.cx) + " x " + std::to_string(size.cy));
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// Sample points over what the screen shows of the client area, less the
// controls.
std::vector<POINT> BackgroundSamples(const RECT& visible)
{
    std::vector<RECT> controls;
    for (HWND control : PanelControls()) {
        RECT rect = ScreenRect(control);
        InflateRect(&rect, 2, 2);
        controls.push_back(rect);
    }
    std::vector<POINT> samples;
    for (LONG y = visible.top + 2; y < visible.bottom - 2; y += 9)
        for (LONG x = visible.left + 2; x < visible.right - 2; x += 9) {
            const POINT point = {x, y};
            bool onControl = false;
            for (const RECT& rect : controls)
                onControl = onControl || PtInRect(&rect, point);
            if (!onControl)
                samples.push_back(point);
        }
    return samples;
}

const uint32_t LightGrey = Rgb(192, 192, 192);

void CheckBackgroundPixels()
{
    Case c("pixels: the client background is light grey");
    Settle(c, [](Findings& look) {
        const RECT visible = VisibleClientArea();
        const std::vector<POINT> samples = BackgroundSamples(visible);
        if (!look.Expect(samples.size() >= 20, "background sample points on the screen",
                         "at least 20", std::to_string(samples.size())))
            return;
        const Picture picture = CaptureScreen(visible);
        for (POINT point : samples) {
            const uint32_t pixel = picture.At(point.x - visible.left, point.y - visible.top);
            if (!look.Expect(pixel == LightGrey, "colour at " + Point(point.x, point.y),
                             Hex(LightGrey), Hex(pixel)))
                return;
        }
    });
}

struct Region {
    const char* colour;
    uint32_t rgb;
    RECT within;  // where its pixels may lie, from the banner's corner
    int minimum;  // how many at least
};

// Black ground, the name in light grey at the upper left, the version line
// in teal lower and further right.
const Region BannerRegions[] = {
    {"black", Rgb(0, 0, 0), {0, 0, 300, 100}, 10000},
    {"light grey", LightGrey, {8, 6, 200, 52}, 200},
    {"teal", Rgb(0, 128, 128), {76, 52, 290, 84}, 200},
};
const int BannerColours = sizeof BannerRegions / sizeof BannerRegions[0];

void LookAtBanner(Findings& f, const Picture& picture)
{
    int count[BannerColours] = {};
    RECT bounds[BannerColours];
    for (RECT& rect : bounds)
        rect = {picture.width, picture.height, -1, -1};
    int others = 0;
    uint32_t other = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            int region = 0;
            while (region < BannerColours && BannerRegions[region].rgb != pixel)
                ++region;
            if (region == BannerColours) {
                ++others;
                other = pixel;
                continue;
            }
            RECT& rect = bounds[region];
            ++count[region];
            rect = {std::min(rect.left, LONG(x)), std::min(rect.top, LONG(y)),
                    std::max(rect.right, LONG(x + 1)), std::max(rect.bottom, LONG(y + 1))};
        }
    for (int i = 0; i < BannerColours; ++i) {
        const Region& region = BannerRegions[i];
        f.Expect(count[i] >= region.minimum, std::string(region.colour) + " pixels",
                 "at least " + std::to_string(region.minimum), std::to_string(count[i]));
        if (count[i] > 0)
            f.Expect(Contains(region.within, bounds[i]),
                     std::string(region.colour) + " pixels lie within", Rectangle(region.within),
                     Rectangle(bounds[i]));
    }
    f.Expect(others == 0, "pixels of any other colour", "none",
             std::to_string(others) + " (one of them " + Hex(other) + ")");
}

void CheckBannerPixels()
{
    Case c("pixels: the banner shows its three colours inside its control");
    const HWND banner = Control(Banner);
    RECT inside = {};
    GetClientRect(banner, &inside);
    MapWindowPoints(banner, App.window, reinterpret_cast<POINT*>(&inside), 2);
    if (!BringOnScreen(c, inside)) {
        c.NotApplicable("the banner does not fit on this screen");
        return;
    }
    // A window that has just moved is redrawn in pieces.
    Settle(c, [&](Findings& look) {
        RECT shown = {};
        GetClientRect(banner, &shown);
        MapWindowPoints(banner, NULL, reinterpret_cast<POINT*>(&shown), 2);
        LookAtBanner(look, CaptureScreen(shown));
    });
}

// How long a mouse line may lag behind a move before the move is sent again.
const DWORD MoveResendMs = 250;

// Moves the mouse and waits for the mouse line to show the cursor's screen
// coordinates. Under Wine the cursor can still step back after the move held
// (see MoveMouse) and leave the program reading the older place; the move is
// then sent again, which a program that shows the place right takes as
// nothing new.
bool MoveAndExpectMouseLine(Case& c, const std::string& what, POINT to)
{
    if (!MoveMouseTo(c, to))
        return false;
    ExpectedMouseLine = MouseLine(to.x, to.y);
    DWORD sent = GetTickCount();
    return Settle(c, [&](Findings& look) {
        const std::string shown = ControlText(MouseLabel);
        if (shown != ExpectedMouseLine && GetTickCount() - sent > MoveResendMs) {
            MoveMouse(to);
            sent = GetTickCount();
        }
        look.ExpectText(what, ExpectedMouseLine, shown);
    });
}

// One stroke: each step moves one coordinate only, and each must show.
void Stroke(Case& c, POINT from, int dx, int dy)
{
    for (int step = 1; step <= StrokeSteps; ++step) {
        const POINT to = {from.x + dx * step, from.y + dy * step};
        const std::string what =
            "mouse line at step " + std::to_string(step) + ", cursor at " + Point(to.x, to.y);
        if (!MoveAndExpectMouseLine(c, what, to))
            return;
    }
}

const char NoRoom[] = "no free part of the client area on the screen";

void CheckMouseStrokes()
{
    POINT start;
    const bool room = FindStrokeStart(start);
    {
        Case c("mouse: a horizontal stroke shows the screen coordinates at every step");
        if (!room) {
            c.NotApplicable(NoRoom);
        } else if (MoveAndExpectMouseLine(c, "mouse line at the start of the stroke", start)) {
            Stroke(c, start, StrokeStep, 0);
        }
    }
    {
        Case c("mouse: a vertical stroke shows the screen coordinates at every step");
        if (!room)
            c.NotApplicable(NoRoom);
        else
            Stroke(c, CursorNow(), 0, StrokeStep);
    }
}

void CheckLeftPress()
{
    Case c("mouse: a left press shows client coordinates; a movement in place keeps them");
    POINT start;
    if (!FindStrokeStart(start)) {
        c.NotApplicable(NoRoom);
        return;
    }
    const POINT screen = {start.x + StrokeReach - 8, start.y + StrokeReach - 12};
    if (!MoveAndExpectMouseLine(c, "mouse line before the press", screen))
        return;
    POINT client = screen;
    ScreenToClient(App.window, &client);
    PressLeftButton(screen);
    ExpectedMouseLine = MouseLine(client.x, client.y);
    const bool shown = ExpectControlText(
        c, "mouse line while the button is down at client " + Point(client.x, client.y), MouseLabel,
        ExpectedMouseLine);
    ReleaseLeftButton(screen);
    if (!shown)
        return;

    // A movement message that finds the cursor where a movement last showed
    // it changes nothing, so the press point stays.
    MoveMouse(screen);
    if (DeliverStillMovement(c))
        ExpectControlText(c, "mouse line after a movement message at the same place", MouseLabel,
                          ExpectedMouseLine);

    MoveAndExpectMouseLine(c, "mouse line after moving on", POINT{screen.x - 3, screen.y - 2});
}

const char AboutPressCase[] =
    "About: a press on the button opens the box and is not read as a press on the window";
const char AboutBoxCase[] =
    "About: the box has its class, caption, text, one OK button and no owner";
const char AboutFollowCase[] =
    "About: while the box is open, the readouts follow the mouse and the window's moves";
const char AboutSecondCase[] = "About: a second press opens a second box, nested in the first";
const char AboutCloseCase[] = "About: the boxes close one after the other; the window stays";

// Clicks the About button with the mouse; the box it opens is awaited. The
// mouse line never shows the press point: at most the cursor's place on the
// screen, when the system sends the window a movement message on the way.
bool PressAboutButton(Case& c, size_t boxesBefore)
{
    ExpectedMouseLine = ControlText(MouseLabel);
    const RECT button = ScreenRect(Control(AboutButton));
    const POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    if (!MoveMouseTo(c, centre))
        return false;
    PressLeftButton(centre);
    ReleaseLeftButton(centre);
    const bool opened = Settle(c, [&](Findings& look) {
        look.ExpectNumber("About boxes open", long(boxesBefore + 1), long(AboutBoxes().size()));
    });
    Settle(c, [](Findings& look) {
        LookAtMouseLine(look, MouseLineOrCursor, "mouse line after the press");
    });
    AdoptMouseLine();
    return opened;
}

std::vector<HWND> VisibleChildren(HWND parent, const char* className)
{
    std::vector<HWND> found;
    for (HWND child : ChildWindows(parent))
        if (IsWindowVisible(child) && lstrcmpiA(ClassName(child).c_str(), className) == 0)
            found.push_back(child);
    return found;
}

const char AboutDrawnCase[] = "About: the box's text is drawn in full, inside the box";

// The box's text label, the one of its statics that has a text.
HWND AboutTextLabel(HWND box)
{
    for (HWND label : VisibleChildren(box, "Static"))
        if (!WindowText(label).empty())
            return label;
    return NULL;
}

// The whole text drawn here in the message font and broken into lines at
// the label's width, as the box lays it out (Wine breaks the second line
// there), must be what the label shows pixel for pixel; all of its lines
// within the label's height, and the label inside the box: a line clipped
// or cut off fails.
void CheckAboutTextDrawn(HWND box)
{
    Case c(AboutDrawnCase);
    const HWND label = AboutTextLabel(box);
    if (!label) {
        c.Fail("no text label in the box");
        return;
    }
    const RECT rect = ClientRectOnScreen(label), inside = ClientRectOnScreen(box);
    c.Expect(Contains(inside, rect), "text label within the box's client area", Rectangle(inside),
             Rectangle(rect));
    if (!Contains(ScreenBounds(), rect)) {
        c.NotApplicable("the box's text does not lie whole on this screen");
        return;
    }
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectA(&metrics.lfMessageFont);
    const UINT format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    const LONG needed = TextHeight(font, AboutText, rect.right - rect.left, format);
    c.Expect(needed <= rect.bottom - rect.top, "height of the text's lines at the label's width",
             "at most the label's " + std::to_string(rect.bottom - rect.top),
             std::to_string(needed));
    Picture shown = {0, 0, {}}, expected = {0, 0, {}};
    if (!Settle(c, [&](Findings& look) {
            shown = CaptureScreen(rect);
            const TextLook drawing = {font, PixelOf(GetSysColor(COLOR_WINDOWTEXT)),
                                   CommonColours(shown, 1)[0], format};
            expected = DrawReference(AboutText, shown.width, shown.height, drawing);
            const Difference d = Compare(expected, shown);
            look.Expect(d.pixels == 0, "text as drawn", "the whole text in the message font",
                        std::to_string(d.pixels) + " pixels differ, the first at " +
                            Point(d.first.x, d.first.y));
        }))
        SaveEvidence(c, "About box", {{"text", shown, expected}});
    DeleteObject(font);
}

void CheckAboutBox(HWND box)
{
    Case c(AboutBoxCase);
    c.ExpectText("class", "#32770", ClassName(box));
    c.ExpectText("caption", Caption, WindowText(box));
    c.Expect(GetWindow(box, GW_OWNER) == NULL, "owner", "none", "a window");
    c.Expect(IsWindowEnabled(App.window) != 0, "main window enabled while the box is open", "yes",
             "no");
    std::vector<std::string> texts;
    for (HWND label : VisibleChildren(box, "Static"))
        if (!WindowText(label).empty())
            texts.push_back(WindowText(label));
    if (c.ExpectNumber("texts in the box", 1, long(texts.size())))
        c.ExpectText("text", AboutText, texts[0]);
    const std::vector<HWND> buttons = VisibleChildren(box, "Button");
    if (c.ExpectNumber("buttons in the box", 1, long(buttons.size()))) {
        c.ExpectText("button text", "OK", WindowText(buttons[0]));
        c.ExpectNumber("button identifier", IDOK, GetWindowLongA(buttons[0], GWL_ID));
    }
}

// Sets the box aside, to the screen's lower right corner, as a user would
// drag it away from the window.
void MoveAside(HWND box)
{
    const RECT screen = ScreenBounds();
    SetWindowPos(box, NULL, screen.right - 40, screen.bottom - 30, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CheckFollowingWhileOpen()
{
    Case c(AboutFollowCase);
    POINT start;
    if (!FindStrokeStart(start)) {
        c.Fail("no free part of the client area beside the box");
        return;
    }
    MoveAndExpectMouseLine(c, "mouse line", start);
    const RECT window = ScreenRect(App.window);
    MoveAndCheck(c, POINT{window.left + 16, window.top + 12});
    MoveAndCheck(c, POINT{window.left, window.top});
}

void CloseBox(HWND box)
{
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CheckAboutCases()
{
    const RECT buttonPart = PanelPart(AboutButton);
    bool reachable = false;
    std::vector<HWND> boxes;
    {
        Case c(AboutPressCase);
        reachable = BringOnScreen(c, buttonPart);
        if (!reachable) {
            c.NotApplicable(
                "the About button lies outside the client area of a window this screen allows");
        } else {
            if (PressAboutButton(c, 0))
                boxes = AboutBoxes();
        }
    }
    if (boxes.empty()) {
        for (const char* name :
             {AboutBoxCase, AboutDrawnCase, AboutFollowCase, AboutSecondCase, AboutCloseCase}) {
            Case c(name);
            if (reachable)
                c.Fail("not run: no About box opened");
            else
                c.NotApplicable("no press on the About button is possible on this screen");
        }
        return;
    }
    CheckAboutBox(boxes[0]);
    CheckAboutTextDrawn(boxes[0]);
    MoveAside(boxes[0]);
    CheckFollowingWhileOpen();
    {
        Case c(AboutSecondCase);
        BringOnScreen(c, buttonPart);
        if (PressAboutButton(c, 1)) {
            const std::vector<HWND> now = AboutBoxes();
            const HWND second = now[0] == boxes[0] ? now[1] : now[0];
            c.ExpectText("caption of the second box", Caption, WindowText(second));
            boxes.push_back(second);
        }
    }
    {
        Case c(AboutCloseCase);
        for (size_t open = boxes.size(); open > 0; --open) {
            CloseBox(boxes[open - 1]);
            Settle(c, [&](Findings& look) {
                look.ExpectNumber("About boxes open after closing one", long(open - 1),
                                  long(AboutBoxes().size()));
            });
        }
        c.Expect(IsWindow(App.window) && IsWindowEnabled(App.window), "main window",
                 "there and enabled", "gone or disabled");
        Settle(c, [](Findings& look) { LookAtMouseLine(look, MouseLineOrCursor); });
        AdoptMouseLine();
    }
}

struct Resize {
    int width, height;  // outer size asked for
};

// A larger window, a small one whose panel's corner lies left of and above
// the client area, and back to the size at start.
const Resize Resizes[] = {{300, 270}, {760, 560}, {240, 200}, {160, 120}, {MainWidth, MainHeight}};

void CheckResize(const Resize& resize)
{
    Case c("resize to " + std::to_string(resize.width) + " x " + std::to_string(resize.height) +
           ": size line, every control replaced and placed anew");
    const std::vector<HWND> before = PanelControls();
    const SIZE old = ClientExtent();
    ResizeMainWindow(resize.width, resize.height);
    Settle(c, [&](Findings& look) {
        const SIZE now = ClientExtent();
        look.Expect(now.cx != old.cx || now.cy != old.cy, "client size",
                    "other than " + std::to_string(old.cx) + " x " + std::to_string(old.cy),
                    "the same");
        LookAtRebuiltPanel(look, before);
    });
    AdoptMouseLine();
}

enum WindowState { Minimised, Maximised, Restored };

const char* const StateNames[] = {"minimised", "maximised", "restored"};

WindowState StateNow()
{
    return IsIconic(App.window) ? Minimised : IsZoomed(App.window) ? Maximised : Restored;
}

// What the window's system menu does, in this order.
struct StateChange {
    const char* name;
    WPARAM command;
    WindowState state;
};

const StateChange StateChanges[] = {
    {"minimise: size line 0000 x 0000, panel rebuilt around an empty client area", SC_MINIMIZE,
     Minimised},
    {"restore after minimise: size, place and panel as before", SC_RESTORE, Restored},
    {"maximise: size line, panel rebuilt for the whole screen", SC_MAXIMIZE, Maximised},
    {"restore after maximise: size, place and panel as before", SC_RESTORE, Restored},
};

void CheckStateChange(const StateChange& change, const RECT& restored)
{
    Case c(change.name);
    const std::vector<HWND> before = PanelControls();
    PostMessageA(App.window, WM_SYSCOMMAND, change.command, 0);
    Settle(c, [&](Findings& look) {
        if (!look.ExpectText("window state", StateNames[change.state], StateNames[StateNow()]))
            return;
        if (change.state == Minimised)
            look.ExpectText("size line", SizeLine(0, 0), ControlText(SizeLabel));
        if (change.state == Restored) {
            const RECT now = ScreenRect(App.window);
            look.Expect(EqualRect(&now, &restored) != 0, "outer rectangle", Rectangle(restored),
                        Rectangle(now));
        }
        LookAtRebuiltPanel(look, before);
    });
    AdoptMouseLine();
}

// Moves within the screen, off its left and top edges (shown as 0000), and
// beyond 9999 (shown as 9999).
const POINT Moves[] = {{37, 45},       {-120, -35}, {-6, 73},  {150, -4},
                       {10000, 10001}, {12345, 30}, {20, 9998}};

void CheckMove(POINT to)
{
    Case c("move to " + Point(to.x, to.y) + ": position line");
    MoveAndCheck(c, to);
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

void RunCases(const char* exe)
{
    ParkCursor();
    if (!Start(exe))
        return;
    CheckShownNormally();
    CheckCaption();
    CheckCentred();
    CheckStyle();
    CheckFirstPanel();
    CheckStartReadouts();
    CheckLegibility();
    CheckBackgroundPixels();
    CheckBannerPixels();
    CheckDrawnPanel("the first panel", MouseLineExact);
    CheckMouseStrokes();
    CheckDrawnPanel("after a movement", MouseLineExact);
    CheckLeftPress();
    CheckDrawnPanel("after a press", MouseLineExact);
    CheckAboutCases();
    for (const Resize& resize : Resizes) {
        CheckResize(resize);
        CheckDrawnPanel("after the resize to " + std::to_string(resize.width) + " x " +
                        std::to_string(resize.height),
                        MouseLineAnyPlace);
    }
    const RECT restored = ScreenRect(App.window);
    for (const StateChange& change : StateChanges)
        CheckStateChange(change, restored);
    for (POINT to : Moves)
        CheckMove(to);
    CheckMove(POINT{restored.left, restored.top});
    CheckClose();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: e2e_driver zelvimo.exe\n");
        return 2;
    }
    printf("screen %d x %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RunCases(argv[1]);
    AbandonProgram(App);
    printf("%d passed, %d failed\n", PassedCount, FailedCount);
    return FailedCount == 0 ? 0 : 1;
}

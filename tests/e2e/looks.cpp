// Looks at the running program that cases of several areas share.
#include "cases.h"

#include <algorithm>
#include <map>

// Reads the main window of the running App and its panel, moves that window and the cursor, and
// records mismatches in the Findings or Case handed in. Window moves and resizes are only
// requested here, so their result must be waited for through Settle or Await. The LookAt functions
// judge the state as it is at that moment, which lets a caller repeat them inside Settle until the
// program has caught up. For a rebuild, LookBefore has to run ahead of the change, and its result
// goes to LookAtRebuiltPanel afterwards.
std::vector<HWND> PanelControls()
{
    return ChildWindows(App.window);
}

HWND Control(int index)
{
    return PanelControl(App.window, index);
}

std::string ControlText(int index)
{
    return PanelText(App.window, index);
}

bool ExpectControlText(Findings& f, const std::string& what, int index, const std::string& expected)
{
    // The text is read inside the look, so a repeated look sees what the control holds by then.
    return Settle(f, [&](Findings& look) { look.ExpectText(what, expected, ControlText(index)); });
}

RECT PanelPlace(int index)
{
    // Worked out from the client area's present size, so the expected place follows a resize. The
    // result is in client coordinates.
    return PanelPartPlace(index, ClientAreaSize(App.window));
}

RECT ClientToScreenRect(RECT rect)
{
    // A RECT is laid out as two POINTs, hence the count of 2. rect is a copy, so the caller's
    // rectangle stays in client coordinates.
    MapWindowPoints(App.window, NULL, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Asked for, not waited for: a program that answers nothing would hold a
// change made in its thread, and the run with it. The cases wait on the
// window's rectangle instead.
const UINT ChangeFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;

void ResizeMainWindow(int width, int height)
{
    // Width and height are those of the whole window, frame and caption included. SWP_NOMOVE makes
    // the zero position ignored.
    SetWindowPos(App.window, NULL, 0, 0, width, height, SWP_NOMOVE | ChangeFlags);
}

// The window's corner, and the position line that shows it.
static void LookAtPosition(Findings& f, POINT corner)
{
    RECT now = ScreenRect(App.window);
    // The corner is judged beside the line, so a failure tells a window that did not move from a
    // line that did not follow it.
    f.Expect(now.left == corner.x && now.top == corner.y, "window corner",
             Point(corner.x, corner.y), Point(now.left, now.top));
    f.ExpectText("position line", PositionLine(corner), ControlText(PositionLabel));
}

static void MoveMainWindow(POINT corner)
{
    SetWindowPos(App.window, NULL, corner.x, corner.y, 0, 0, SWP_NOSIZE | ChangeFlags);
}

void MoveAndCheck(Case& c, POINT corner)
{
    MoveMainWindow(corner);
    Settle(c, [&](Findings& look) { LookAtPosition(look, corner); });
}

bool AwaitCorner(Findings& f, POINT corner)
{
    return Await(f, "the window's corner at " + Point(corner.x, corner.y), [&] {
        const RECT now = ScreenRect(App.window);
        return now.left == corner.x && now.top == corner.y;
    });
}

bool AwaitPanel(Findings& f)
{
    return Await(f, "the panel's seven controls made and shown", [] { return PanelComplete(App.window); });
}

// False has two meanings. A part that lies outside the client area or is larger than the work area
// gives false with nothing recorded in c; a move that was asked for but not seen in time fails in
// AwaitCorner. CheckBannerPixels asks c.Clean() to tell them apart.
bool BringOnScreen(Case& c, RECT clientPart)
{
    const SIZE client = ClientAreaSize(App.window);
    const RECT whole = {0, 0, client.cx, client.cy};
    const RECT work = WorkArea();
    if (!Contains(whole, clientPart) ||
        clientPart.right - clientPart.left > work.right - work.left ||
        clientPart.bottom - clientPart.top > work.bottom - work.top)
        return false;
    const RECT onScreen = ClientToScreenRect(clientPart);
    // The smallest shift that brings the part inside. With a work area from 0 to 1024, a left edge
    // at -30 gives dx = 30, and a right edge at 1050 gives dx = -26. As the part is known to fit,
    // mending one edge cannot push the opposite one out.
    const long dx = onScreen.left < work.left     ? work.left - onScreen.left
                    : onScreen.right > work.right ? work.right - onScreen.right
                                                  : 0;
    const long dy = onScreen.top < work.top         ? work.top - onScreen.top
                    : onScreen.bottom > work.bottom ? work.bottom - onScreen.bottom
                                                    : 0;
    if (dx != 0 || dy != 0) {
        const RECT window = ScreenRect(App.window);
        const POINT corner = {window.left + dx, window.top + dy};
        MoveMainWindow(corner);
        return AwaitCorner(c, corner);
    }
    return true;
}

POINT CursorNow()
{
    POINT cursor = {-1, -1};
    GetCursorPos(&cursor);
    return cursor;
}

bool MoveMouseTo(Case& c, POINT screen)
{
    const bool there = MoveMouse(screen);
    const POINT now = CursorNow();
    // The verdict is MoveMouse's own; the place read after it serves the failure message only.
    return c.Expect(there, "cursor position after the movement", Point(screen.x, screen.y),
                    Point(now.x, now.y));
}

bool FindStrokeStart(POINT& start)
{
    const RECT visible = VisibleClientArea(App.window);
    start.x = visible.left + 8;
    start.y = visible.top + 8;
    // A square with sides of StrokeReach, which also holds the point that CheckPresses presses.
    const RECT area = {start.x, start.y, start.x + StrokeReach, start.y + StrokeReach};
    return FreeArea(App, area, Obstacles(App, Control(AboutButton)));
}

// The platform may report a class in another spelling than the one it was created with, such as
// "Button" for "BUTTON". A window made here and asked for its class gives the spelling to expect.
std::string PlatformClassName(const char* className)
{
    static std::map<std::string, std::string> known;
    // A reference into the map: an empty entry means not probed yet, and assigning to name below
    // fills the cache.
    std::string& name = known[className];
    if (name.empty()) {
        // Without WS_VISIBLE the probe never appears on the screen.
        const HWND probe = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                           GetModuleHandleA(NULL), NULL);
        name = ClassName(probe);
        DestroyWindow(probe);
    }
    return name;
}

// The banner's picture as the program's first panel had it: the picture is
// loaded once, so every later build shows the same handle.
static HANDLE FirstBanner(HANDLE now)
{
    static DWORD process;
    static HANDLE first;
    // The driver runs more than one program, and a handle kept from an earlier process says
    // nothing about this one. The first look at a process records its handle; later looks are
    // compared with that.
    if (process != App.process.dwProcessId) {
        process = App.process.dwProcessId;
        first = now;
    }
    return first;
}

void LookAtPanel(Findings& f)
{
    const std::vector<HWND> children = PanelControls();
    // Leaving here keeps children[i] and children[Banner] below within the list.
    if (!f.ExpectNumber("number of child controls", PanelChildren, long(children.size())))
        return;
    const SIZE client = ClientAreaSize(App.window);
    for (int i = 0; i < PanelChildren; ++i) {
        const PanelPart& part = PanelParts[i];
        const HWND control = children[i];
        const std::string role = part.role;
        f.ExpectText(role + ": class", PlatformClassName(part.className), ClassName(control));
        // A readout's text changes with the window and the mouse, so it is judged by the looks at
        // the lines instead.
        if (!IsReadoutLabel(i))
            f.ExpectText(role + ": text", part.text, WindowText(control));
        f.ExpectBits(role + ": style", part.style, GetWindowLongA(control, GWL_STYLE));
        f.ExpectBits(role + ": extended style", part.exStyle, GetWindowLongA(control, GWL_EXSTYLE));
        f.ExpectNumber(role + ": identifier", part.id, GetWindowLongA(control, GWL_ID));
        RECT place = ScreenRect(control);
        // Brought into client coordinates, the ones PanelPlace gives.
        MapWindowPoints(NULL, App.window, reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = PanelPlace(i);
        f.Expect(EqualRect(&place, &expected) != 0,
                 role + ": place in the client area (client " + std::to_string(client.cx) + " x " +
                     std::to_string(client.cy) + ")",
                 Rectangle(expected), Rectangle(place));
    }
    const HANDLE picture = reinterpret_cast<HANDLE>(
        SendMessageA(children[Banner], STM_GETIMAGE, IMAGE_BITMAP, 0));
    f.ExpectBits("banner: its picture, the one of the first panel",
                 reinterpret_cast<uintptr_t>(FirstBanner(picture)),
                 reinterpret_cast<uintptr_t>(picture));
}

static std::string CursorLine()
{
    return MouseLine(CursorNow());
}

void LookAtMouseLine(Findings& f, MouseLineRule rule, const std::string& expected,
                     const std::string& what)
{
    const std::string shown = ControlText(MouseLabel);
    // Say the expected line shows (120, 80) and the cursor is at (300, 200). MouseLineExact takes
    // the first only, MouseLineOrCursor takes either, and MouseLineAnyPlace would also take a line
    // showing (5, 5).
    switch (rule) {
    case MouseLineExact:
        f.ExpectText(what, expected, shown);
        break;
    case MouseLineOrCursor:
        f.Expect(shown == expected || shown == CursorLine(), what,
                 Quoted(expected) + "\n        or, after a movement message, " +
                     Quoted(CursorLine()),
                 Quoted(shown));
        break;
    case MouseLineAnyPlace:
        f.Expect(shown == expected || ShowsSomePlace(shown), what,
                 Quoted(expected) + "\n        or, after movement messages, the line of some place",
                 Quoted(shown));
        break;
    }
}

void LookAtReadouts(Findings& f, MouseLineRule rule, const std::string& mouseLine)
{
    ExpectFixedReadouts(f, App.window);
    LookAtMouseLine(f, rule, mouseLine);
}

// Every old control gone, from the system and from the window's children:
// under Wine a control being destroyed can still be listed a moment after it
// stopped being a window.
static bool Replaced(const std::vector<HWND>& before)
{
    for (HWND child : PanelControls())
        if (std::find(before.begin(), before.end(), child) != before.end())
            return false;
    for (HWND control : before)
        if (IsWindow(control))
            return false;
    return true;
}

PanelBefore LookBefore()
{
    const RECT outer = ScreenRect(App.window);
    // The braces fill the fields by position, so this order must match PanelBefore's declaration.
    return PanelBefore{PanelControls(), POINT{outer.left, outer.top}, ControlText(ResolutionLabel),
                       ControlText(PositionLabel), ControlText(MouseLabel)};
}

void LookAtRebuiltPanel(Findings& f, const PanelBefore& before)
{
    f.Expect(Replaced(before.controls), "controls replaced", "the old controls all destroyed",
             "some still there");
    LookAtPanel(f);
    f.ExpectText("size line", ExpectedLine(App.window, SizeLabel), ControlText(SizeLabel));
    f.ExpectText("resolution line, as before the change", before.resolution,
                 ControlText(ResolutionLabel));
    const RECT outer = ScreenRect(App.window);
    // A change such as maximizing may move the corner, and the line then rightly differs from the
    // old one; it is compared only where the corner stayed.
    if (outer.left == before.corner.x && outer.top == before.corner.y)
        f.ExpectText("position line, as before the change, the window's corner the same",
                     before.position, ControlText(PositionLabel));
    LookAtMouseLine(f, MouseLineAnyPlace, before.mouse);
}

// A movement that changes nothing leaves no trace to wait for. Posted messages are taken in order,
// so the size message behind it serves as a marker: once the panel has been rebuilt, the movement
// has been handled too.
bool DeliverStillMovement(Case& c)
{
    // Taken before the messages are posted, or the list could already hold the new controls and
    // Replaced would never become true.
    const std::vector<HWND> before = PanelControls();
    POINT cursor = CursorNow();
    // WM_MOUSEMOVE carries client coordinates, while the cursor is read in screen coordinates.
    ScreenToClient(App.window, &cursor);
    const SIZE client = ClientAreaSize(App.window);
    PostMessageA(App.window, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    PostMessageA(App.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    return Await(c, "the movement message handled: the panel rebuilt behind it", [&] {
        // Both tests are needed: the old panel is complete as well, and Replaced also holds in the
        // moment when the old controls are gone and no new ones exist.
        return PanelComplete(App.window) && Replaced(before);
    });
}


// Cases of the About button and its boxes: the press, the box itself and
// its drawn text, the readouts following while it is open, a second box
// nested in the first, and the closing of both.
#include "cases.h"

static const char AboutPressCase[] =
    "About: a press on the button opens the box and is not read as a press on the window";

static const char AboutBoxCase[] =
    "About: the box has its class, caption, text, one OK button, no owner, and is not topmost";

static const char AboutIconCase[] = "About: the box shows the system's information icon";

static const char AboutFollowCase[] =
    "About: while the box is open, the readouts follow the mouse and the window's moves";

static const char AboutSecondCase[] = "About: a second press opens a second box, nested in the first";

static const char AboutCloseCase[] = "About: the boxes close one after the other; the window stays";

// Clicks the About button with the mouse; the box it opens is awaited. The
// mouse line never shows the press point: at most the cursor's place on the
// screen, when the system sends the window a movement message on the way.
static bool PressAboutButton(Case& c, size_t boxesBefore)
{
    const std::string mouseLine = ControlText(MouseLabel);
    const RECT button = ScreenRect(Control(AboutButton));
    const POINT centre = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    if (!MoveMouseTo(c, centre))
        return false;
    PressLeftButton(centre);
    ReleaseLeftButton(centre);
    const bool opened = Settle(c, [&](Findings& look) {
        look.ExpectNumber("About boxes open", long(boxesBefore + 1), long(AboutBoxes(App).size()));
    });
    Settle(c, [&](Findings& look) {
        LookAtMouseLine(look, MouseLineOrCursor, mouseLine, "mouse line after the press");
    });
    return opened;
}

static std::vector<HWND> VisibleChildren(HWND parent, const char* className)
{
    std::vector<HWND> found;
    for (HWND child : ChildWindows(parent))
        if (IsWindowVisible(child) && ClassName(child) == PlatformClassName(className))
            found.push_back(child);
    return found;
}

static const char AboutDrawnCase[] = "About: the box's text is drawn in full, inside the box";

// The box's text label, the one of its statics that has a text.
static HWND AboutTextLabel(HWND box)
{
    for (HWND label : VisibleChildren(box, "STATIC"))
        if (!WindowText(label).empty())
            return label;
    return NULL;
}

// The whole text drawn here in the message font and broken into lines at
// the label's width, as the box lays it out (Wine breaks the second line
// there), must be what the label shows pixel for pixel; all of its lines
// within the label's height, and the label inside the box: a line clipped
// or cut off fails.
static void CheckAboutTextDrawn(HWND box)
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
    if (!Contains(WorkArea(), rect)) {
        c.NotApplicable(Reason::BoxTextOffScreen);
        return;
    }
    if (CoveredForCase(c, App, rect))
        return;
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

// The icons a message box can show. The box's, as the screen shows it,
// against each drawn here at its size over its background: the
// information icon must be the nearest. Under Wine the box draws the very
// icon pixel for pixel; each process loads its own copy, so the handles
// cannot be compared.
struct SystemIcon {
    const char* name;
    LPCSTR id;
};
static const SystemIcon SystemIcons[] = {
    {"information", IDI_INFORMATION},
    {"warning", IDI_WARNING},
    {"error", IDI_ERROR},
    {"question", IDI_QUESTION},
};

static void CheckAboutIcon(HWND box)
{
    Case c(AboutIconCase);
    HWND icon = NULL;
    for (HWND child : VisibleChildren(box, "STATIC"))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = child;
    if (!icon) {
        c.Fail("no icon shown in the box");
        return;
    }
    const RECT rect = ClientRectOnScreen(icon);
    if (!Contains(WorkArea(), rect)) {
        c.NotApplicable(Reason::BoxIconOffScreen);
        return;
    }
    if (CoveredForCase(c, App, rect))
        return;
    Picture shown = {0, 0, {}}, information = {0, 0, {}};
    if (!Settle(c, [&](Findings& look) {
            shown = CaptureScreen(rect);
            long least = -1;
            std::string nearest, differences;
            for (const SystemIcon& system : SystemIcons) {
                const Picture drawn = DrawIcon(LoadIconA(NULL, system.id), shown.width,
                                               shown.height, shown.At(0, 0));
                const long pixels = Compare(drawn, shown).pixels;
                if (system.id == IDI_INFORMATION)
                    information = drawn;
                if (least < 0 || pixels < least) {
                    least = pixels;
                    nearest = system.name;
                }
                differences += std::string(differences.empty() ? "" : ", ") + system.name + " " +
                               std::to_string(pixels);
            }
            look.Expect(nearest == "information", "the icon shown, nearest of the system's",
                        "the information icon", "the " + nearest + " icon (pixels that differ: " +
                                                    differences + ")");
        }))
        SaveEvidence(c, "About box", {{"icon", shown, information}});
}

static void CheckAboutBox(HWND box)
{
    Case c(AboutBoxCase);
    c.ExpectText("class", "#32770", ClassName(box));
    c.ExpectText("caption", Caption, WindowText(box));
    c.Expect(GetWindow(box, GW_OWNER) == NULL, "owner", "none", "a window");
    // Wine keeps no box above other programs' windows, whatever its type
    // asks; Windows marks such a box topmost.
    const LONG exStyle = GetWindowLongA(box, GWL_EXSTYLE);
    c.Expect((exStyle & WS_EX_TOPMOST) == 0, "extended style: WS_EX_TOPMOST", "clear",
             "set (" + Hex(static_cast<unsigned long>(exStyle)) + ")");
    c.Expect(IsWindowEnabled(App.window) != 0, "main window enabled while the box is open", "yes",
             "no");
    std::vector<std::string> texts;
    for (HWND label : VisibleChildren(box, "STATIC"))
        if (!WindowText(label).empty())
            texts.push_back(WindowText(label));
    if (c.ExpectNumber("texts in the box", 1, long(texts.size())))
        c.ExpectText("text", AboutText, texts[0]);
    const std::vector<HWND> buttons = VisibleChildren(box, "BUTTON");
    if (c.ExpectNumber("buttons in the box", 1, long(buttons.size()))) {
        c.ExpectText("button text", "OK", WindowText(buttons[0]));
        c.ExpectNumber("button identifier", IDOK, GetWindowLongA(buttons[0], GWL_ID));
    }
}

static void CheckFollowingWhileOpen()
{
    Case c(AboutFollowCase);
    std::string mouseLine;
    POINT start;
    if (!FindStrokeStart(start)) {
        c.Fail("no free part of the client area beside the box");
        return;
    }
    MoveAndExpectMouseLine(c, "mouse line", start, mouseLine);
    const RECT window = ScreenRect(App.window);
    MoveAndCheck(c, POINT{window.left + 16, window.top + 12});
    MoveAndCheck(c, POINT{window.left, window.top});
}

// Opens a box as the button's command does, for the cases that judge a
// box after a press that opened none: what is wrong with the press is for
// the press's case to say. Awaited on the run's budget, outside any case.
static std::vector<HWND> OpenBoxByCommand()
{
    PostMessageA(App.window, WM_COMMAND, MAKEWPARAM(PanelParts[AboutButton].id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(AboutButton)));
    WaitFor([] { return AboutBoxes(App).size() == 1; });
    return AboutBoxes(App);
}

static void CloseBox(HWND box)
{
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CheckAboutCases()
{
    const RECT buttonPart = PanelPlace(AboutButton);
    std::optional<NotJudged> unreachable;  // why no press on the button can judge here
    std::vector<HWND> boxes;
    {
        Case c(AboutPressCase);
        // Not there with a finding: the window did not get there, a failure.
        const bool there = BringOnScreen(c, buttonPart);
        if (!there && c.Clean())
            unreachable = NotJudged{Reason::AboutOutside, {}};
        else if (there)
            unreachable = CoveredOver(App, ScreenRect(Control(AboutButton)));
        if (unreachable)
            c.NotApplicable(*unreachable);
        else if (there && PressAboutButton(c, 0))
            boxes = AboutBoxes(App);
    }
    if (boxes.empty() && !unreachable)
        boxes = OpenBoxByCommand();
    if (boxes.empty()) {
        for (const char* name : {AboutBoxCase, AboutIconCase, AboutDrawnCase, AboutFollowCase,
                                  AboutSecondCase, AboutCloseCase}) {
            Case c(name);
            if (!unreachable)
                c.Fail("not run: no About box opened");
            else
                c.NotApplicable(Reason::NoAboutPress,
                                {ReasonText(unreachable->reason, unreachable->pieces)});
        }
        return;
    }
    CheckAboutBox(boxes[0]);
    CheckAboutIcon(boxes[0]);
    CheckAboutTextDrawn(boxes[0]);
    MoveAside(boxes[0], 0);
    CheckFollowingWhileOpen();
    {
        Case c(AboutSecondCase);
        if (BringOnScreen(c, buttonPart) && PressAboutButton(c, 1)) {
            const std::vector<HWND> now = AboutBoxes(App);
            const HWND second = now[0] == boxes[0] ? now[1] : now[0];
            c.ExpectText("caption of the second box", Caption, WindowText(second));
            boxes.push_back(second);
        }
    }
    {
        Case c(AboutCloseCase);
        const std::string mouseLine = ControlText(MouseLabel);
        for (size_t open = boxes.size(); open > 0; --open) {
            CloseBox(boxes[open - 1]);
            Settle(c, [&](Findings& look) {
                look.ExpectNumber("About boxes open after closing one", long(open - 1),
                                  long(AboutBoxes(App).size()));
            });
        }
        c.Expect(IsWindow(App.window) && IsWindowEnabled(App.window), "main window",
                 "there and enabled", "gone or disabled");
        Settle(c, [&](Findings& look) { LookAtMouseLine(look, MouseLineOrCursor, mouseLine); });
    }
}

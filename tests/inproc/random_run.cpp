// A seeded random run of the program: messages sent and posted to the main
// window with arbitrary parameters, cursor places on and off the screen,
// moves, resizes, minimising and maximising, About boxes opened from the
// button and by commands, one inside another, and closed again. After every
// action what must always hold is checked: every readout shows what the
// messages so far make it show, the panel is whole, no window strays, and
// the program ends with the code of the quit that ends it.
#include "inproc.h"

#include <stdio.h>

#include <iterator>

namespace {

// A run of WinMain each, for a seed, one after another.
const char* const Programs[] = {
    "random: a seeded run of messages, places and boxes 1",
    "random: a seeded run of messages, places and boxes 2",
    "random: a seeded run of messages, places and boxes 3",
    "random: a seeded run of messages, places and boxes 4",
};
const int ActionsPerRun = 120;
const int DeepestBoxes = 3;

// A small generator of our own, the same on every platform for a seed.
unsigned State;
unsigned Next()
{
    State = State * 1103515245u + 12345u;
    return State >> 8;
}
unsigned Below(unsigned count)
{
    return Next() % count;
}

// Parameters that reach the ends of the readouts' range and the words'.
long Word()
{
    static const long Extremes[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 9999, 10000};
    return Below(3) == 0 ? Extremes[Below(7)] : static_cast<long>(Below(0x10000));
}
long Parameter()
{
    return MAKELONG(Word(), Word());
}

// Besides the handled messages, these: they take the default path, reach
// the controls or carry what a handler could misread.
const UINT OtherMessages[] = {
    WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_SETFONT, STM_SETIMAGE,
    WM_NULL, WM_PAINT, WM_USER, WM_NCHITTEST, WM_SETCURSOR, WM_KEYDOWN, WM_CHAR,
};

// What the readouts must show, from the messages the procedure has taken.
struct Readouts {
    long width, height;  // the client size of the last size message
    bool moved;          // a move message came: the line shows the window's corner
    POINT mouse;         // the mouse line's numbers, Blank before any
    POINT last;          // where a movement last showed the cursor
    size_t taken;        // records read so far
};

Readouts Expected;
SIZE RunScreen;

// Drawn with the steps: the About boxes open after each action, and where
// the cursor is said to be.
int Boxes;
POINT Cursor;
std::vector<int> BoxesAfter;
size_t LooksRun;

// What a handled input does to the readouts, by its effects in the table
// of inputs; the other effects are judged after every action as they are
// (the panel whole, the boxes open), or end the run.
void Take(Findings& f, const Record& r)
{
    if (r.kind != Message || !IsHandled(r.message, r.wParam))
        return;
    const unsigned effects = InputOf(r.message, r.wParam)->effects;
    // A box's own loop runs inside the call: its result comes when it closes.
    if (r.sent && !(effects & AboutBox))
        f.ExpectNumber(MessageName(r.message) + ": result of a handled message", 0,
                       static_cast<long>(r.result));
    if (effects & SizeLineWords) {
        Expected.width = LOWORD(r.lParam);
        Expected.height = HIWORD(r.lParam);
    }
    if (effects & PositionLineCorner)
        Expected.moved = true;
    if ((effects & MouseLineCursor) &&
        (CursorPlace().x != Expected.last.x || CursorPlace().y != Expected.last.y))
        Expected.mouse = Expected.last = CursorPlace();
    if (effects & MouseLinePress)
        Expected.mouse = POINT{LOWORD(r.lParam), HIWORD(r.lParam)};
}

BOOL CALLBACK CountShown(HWND window, LPARAM count)
{
    if (IsWindowVisible(window))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void Invariants(Run& run)
{
    Findings f;
    const std::vector<Record>& record = Recorded();
    for (; Expected.taken < record.size(); ++Expected.taken)
        Take(f, record[Expected.taken]);
    const int boxes = BoxesAfter[LooksRun++];
    ExpectWholePanel(f, "");
    char text[256] = "";
    for (HWND control : Controls()) {
        GetWindowTextA(control, text, sizeof text);
        switch (PartOfControl(control)) {
        case ResolutionLabel:
            f.ExpectText("resolution label", ResolutionLine(RunScreen.cx, RunScreen.cy), text);
            break;
        case SizeLabel:
            f.ExpectText("size label", LineFor(SizeTemplate, Expected.width, Expected.height), text);
            break;
        case PositionLabel: {
            RECT outer = {};
            GetWindowRect(MainWindow(), &outer);
            f.ExpectText("position label",
                         Expected.moved ? LineFor(PositionTemplate, outer.left, outer.top)
                                        : PositionTemplate.blank,
                         text);
            break;
        }
        case MouseLabel:
            f.ExpectText("mouse label",
                         Expected.mouse.x == Blank
                             ? MouseTemplate.blank
                             : LineFor(MouseTemplate, Expected.mouse.x, Expected.mouse.y),
                         text);
            break;
        }
    }
    f.ExpectNumber("About boxes open", boxes, static_cast<long>(OpenBoxes().size()));
    int shown = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountShown, reinterpret_cast<LPARAM>(&shown));
    f.ExpectNumber("windows shown: the main window and the boxes", 1 + boxes, shown);
    if (!f.Clean() && run.verdict.Clean()) {
        // The first break is the one to read; the later ones follow from it.
        run.verdict.Note("broken at action " + std::to_string(LooksRun - 1));
        run.verdict.Take(f);
    }
}

// One action at random, and the boxes it opens or closes.
Steps RandomAction()
{
    const bool roomForABox = Boxes < DeepestBoxes;
    switch (Below(12)) {
    case 0:
    case 1:
    case 2: {
        const HandledInput& input = HandledInputs[Below(HandledCount)];
        WPARAM wParam = IsKeyMessage(input.message) ? input.key : Parameter();
        if (input.effects & QuitPosted)
            return SendMessageTo(WM_NULL, 0, 0);  // its quit would end the run's loop early
        if ((input.effects & AboutBox) && LOWORD(wParam) == AboutButtonId && !roomForABox)
            wParam = 0;
        if ((input.effects & AboutBox) && LOWORD(wParam) == AboutButtonId)
            ++Boxes;
        return Below(2) ? SendMessageTo(input.message, wParam, Parameter())
                        : PostMessageTo(input.message, wParam, Parameter());
    }
    case 3:
        return SendMessageTo(OtherMessages[Below(std::size(OtherMessages))], Parameter(),
                             Parameter());
    case 4:
    case 5: {
        // The cursor often stays, so that a movement to the place last shown comes.
        if (Below(3) == 0)
            Cursor = POINT{static_cast<long>(Below(14000)) - 2000, static_cast<long>(Below(14000)) - 2000};
        return CursorAt(Cursor.x, Cursor.y);
    }
    case 6:
        return PostMessageTo(WM_MOUSEMOVE, 0, Parameter());
    case 7:
        return MoveWindowTo(static_cast<long>(Below(3000)) - 1000,
                            static_cast<long>(Below(3000)) - 1000);
    case 8:
        return SizeWindowTo(static_cast<long>(Below(1400)) + 100,
                            static_cast<long>(Below(1000)) + 100);
    case 9: {
        static const int States[] = {SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE, SW_SHOWNORMAL};
        return ShowWindowAs(States[Below(4)]);
    }
    case 10:
        if (!roomForABox)
            return SendMessageTo(WM_NULL, 0, 0);
        ++Boxes;
        return PressAboutButton();
    default:
        if (Boxes == 0)
            return SendMessageTo(WM_PAINT, 0, 0);
        --Boxes;
        return CloseNewestBox();
    }
}

}  // namespace

void RandomRun(const Prefixes& prefix, unsigned seed)
{
    bool any = false;
    for (const char* name : Programs)
        any = any || Selected(name, prefix);
    if (!any)
        return;
    printf("random run: seed %u\n", seed);
    State = seed;
    for (const char* name : Programs) {
        // The steps are drawn first, the boxes counted as they will open;
        // the readouts are followed as the run goes.
        Boxes = 0;
        Cursor = POINT{100, 100};
        BoxesAfter = {0};
        Row row = Named(name, {CursorAt(Cursor.x, Cursor.y), Judges(Invariants)});
        for (int i = 0; i < ActionsPerRun || Boxes > 0; ++i) {
            const Steps action = i < ActionsPerRun ? RandomAction() : (--Boxes, CloseNewestBox());
            row.steps.insert(row.steps.end(), action.begin(), action.end());
            row.steps.push_back(Judges(Invariants)[0]);
            BoxesAfter.push_back(Boxes);
        }
        const bool quits = Below(3) == 0;
        const int exitCode = quits ? static_cast<int>(Next()) : 0;
        row.steps.push_back((quits ? QuitWith(exitCode) : CloseWindow())[0]);
        // The start's size and move messages went before the first step.
        const SIZE client = StartClientSize();
        Expected = Readouts{client.cx, client.cy, true, {Blank, Blank}, {0, 0}, 0};
        LooksRun = 0;
        RunScreen = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        RunRows({row.EndsWith(exitCode)}, prefix);
    }
}

// A seeded random run of the program: messages sent and posted to the main
// window with arbitrary parameters, cursor places on and off the screen,
// moves, resizes, minimising and maximising, About boxes opened from the
// button and by commands, one inside another, and closed again. After every
// action what must always hold is checked: every readout shows what the
// messages so far make it show, the panel is whole, no window strays, and
// the program ends with the code of the quit that ends it.
#include "inproc.h"
#include "tests/support/handled_messages.h"

#include <stdio.h>

#include <iterator>

namespace {

const int Programs = 4;  // runs of WinMain per seed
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

// A press of a button, which the mouse line shows as the press point's
// client place whenever the procedure handles it.
bool IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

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

void Take(Findings& f, const Record& r)
{
    if (r.kind != Message || !IsHandled(r.message))
        return;
    if (r.sent && r.message != WM_COMMAND)
        f.ExpectNumber(MessageName(r.message) + ": result of a handled message", 0,
                       static_cast<long>(r.result));
    switch (r.message) {
    case WM_SIZE:
        Expected.width = LOWORD(r.lParam);
        Expected.height = HIWORD(r.lParam);
        break;
    case WM_MOVE:
        Expected.moved = true;
        break;
    case WM_MOUSEMOVE:
        if (CursorPlace().x != Expected.last.x || CursorPlace().y != Expected.last.y)
            Expected.mouse = Expected.last = CursorPlace();
        break;
    }
    if (IsPress(r.message))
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
Step RandomAction()
{
    const bool roomForABox = Boxes < DeepestBoxes;
    switch (Below(12)) {
    case 0:
    case 1:
    case 2: {
        const UINT message = HandledMessages[Below(HandledCount)];
        long wParam = Parameter();
        if (message == WM_DESTROY)
            return Step{Send, WM_NULL};  // its quit would end the run's loop early
        if (message == WM_COMMAND && LOWORD(wParam) == AboutButtonId && !roomForABox)
            wParam = 0;
        if (message == WM_COMMAND && LOWORD(wParam) == AboutButtonId)
            ++Boxes;
        return Step{Below(2) ? Send : Post, static_cast<long>(message), wParam, Parameter()};
    }
    case 3:
        return Step{Send, static_cast<long>(OtherMessages[Below(std::size(OtherMessages))]),
                    Parameter(), Parameter()};
    case 4:
    case 5: {
        // The cursor often stays, so that a movement to the place last shown comes.
        if (Below(3) == 0)
            Cursor = POINT{static_cast<long>(Below(14000)) - 2000, static_cast<long>(Below(14000)) - 2000};
        return Step{CursorTo, Cursor.x, Cursor.y};
    }
    case 6:
        return Step{Post, WM_MOUSEMOVE, 0, Parameter()};
    case 7:
        return Step{MoveTo, static_cast<long>(Below(3000)) - 1000, static_cast<long>(Below(3000)) - 1000};
    case 8:
        return Step{SizeTo, static_cast<long>(Below(1400)) + 100, static_cast<long>(Below(1000)) + 100};
    case 9: {
        static const long States[] = {SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE, SW_SHOWNORMAL};
        return Step{ShowAs, States[Below(4)]};
    }
    case 10:
        if (!roomForABox)
            return Step{Send, WM_NULL};
        ++Boxes;
        return Step{ClickAbout};
    default:
        if (Boxes == 0)
            return Step{Send, WM_PAINT};
        --Boxes;
        return Step{CloseBox};
    }
}

}  // namespace

void RandomRun(const Prefixes& prefix, unsigned seed)
{
    const char name[] = "random: a seeded run of messages, places and boxes";
    if (!Selected(name, prefix))
        return;
    printf("random run: seed %u\n", seed);
    State = seed;
    for (int program = 0; program < Programs; ++program) {
        // The steps are drawn first, the boxes counted as they will open;
        // the readouts are followed as the run goes.
        Boxes = 0;
        Cursor = POINT{100, 100};
        BoxesAfter = {0};
        std::vector<Step> steps = {Step{CursorTo, Cursor.x, Cursor.y}, LOOK(Invariants)};
        for (int i = 0; i < ActionsPerRun || Boxes > 0; ++i) {
            steps.push_back(i < ActionsPerRun ? RandomAction() : (--Boxes, Step{CloseBox}));
            steps.push_back(LOOK(Invariants));
            BoxesAfter.push_back(Boxes);
        }
        const bool quits = Below(3) == 0;
        const int exitCode = quits ? static_cast<int>(Next()) : 0;
        steps.push_back(quits ? Step{PostQuit, exitCode} : Step{Close});
        steps.push_back(Done);
        // The start's size and move messages went before the first step.
        const SIZE client = StartClientSize();
        Expected = Readouts{client.cx, client.cy, true, {Blank, Blank}, {0, 0}, 0};
        LooksRun = 0;
        RunScreen = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const std::string runName = std::string(name) + " " + std::to_string(program + 1);
        const Row row = {runName.c_str(), 0, 0, AsIs, steps.data(), exitCode, nullptr};
        RunRows(&row, 1, __FILE__, prefix);
    }
}

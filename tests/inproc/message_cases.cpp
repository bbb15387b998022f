// The window procedure under the platform: which messages it handles and
// which go to the default procedure unchanged, every message number swept,
// and what the readouts show after movements, presses, size changes, moves,
// commands and About boxes, forged and extreme parameters included.
#include "inproc.h"
#include "tests/support/program_texts.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

// ---- Dispatch ---------------------------------------------------------------------

// A handled input (tests/support/inputs.h) gives 0 and never reaches the
// default procedure, whatever its other parameters; any other reaches it
// once, unchanged, and its answer comes back. The calls are those at the main
// window for this message number; others that its handling brings (the
// platform's notes about new controls) are not counted.
void JudgeDispatch(Findings& f, const std::string& what, UINT message, WPARAM wParam,
                   LPARAM lParam, LRESULT result)
{
    std::vector<DefaultCall> calls;
    for (const DefaultCall& call : DefaultCalls()) {
        if (call.message == message)
            calls.push_back(call);
    }
    CountDefaults(false);
    if (IsHandled(message, wParam)) {
        const bool answered = f.ExpectNumber(what + ": listed as handled, its result", 0,
                                             static_cast<long>(result));
        if (!f.ExpectNumber(what + ": listed as handled, calls of the default procedure", 0,
                            static_cast<long>(calls.size())) ||
            !answered)
            f.Note("      handle it in app/window_proc.cpp, or take it out of HandledInputs in "
                   "tests/support/inputs.h");
        return;
    }
    if (!f.ExpectNumber(what + ": not listed as handled, calls of the default procedure", 1,
                        static_cast<long>(calls.size()))) {
        f.Note("      add it to HandledInputs in tests/support/inputs.h with what it does, or "
               "hand it to the default procedure in app/window_proc.cpp");
        return;
    }
    f.ExpectBits(what + ": wParam at the default procedure", wParam, calls[0].wParam);
    f.ExpectBits(what + ": lParam at the default procedure", lParam, calls[0].lParam);
    f.ExpectBits(what + ": the default procedure's result passed back", calls[0].result, result);
}

struct DispatchCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool textBuffer;  // lParam is a buffer of wParam bytes for the text
};

void DispatchOne(Run& run, const DispatchCase& c)
{
    char text[64] = "";
    const LPARAM lParam = c.textBuffer ? reinterpret_cast<LPARAM>(text) : c.lParam;
    CountDefaults(true);
    const LRESULT result = WndProc(MainWindow(), c.message, c.wParam, lParam);
    JudgeDispatch(run.verdict, MessageName(c.message), c.message, c.wParam, lParam, result);
    if (c.textBuffer)
        run.verdict.ExpectText("the text given", Caption, text);
}

// One message straight to the procedure, judged as above.
Row Dispatched(const char* name, UINT message, WPARAM wParam, LPARAM lParam,
               bool textBuffer = false, CALLED_AT)
{
    const DispatchCase c = {message, wParam, lParam, textBuffer};
    return Named(name, {Judges([c](Run& run) { DispatchOne(run, c); }, file, line),
                       CloseWindow(file, line)});
}

// Every message number below WM_USER but the close, which ends the run
// (its own row above), with wParam 0 and, where the default procedure reads
// a structure at lParam, a zeroed one: the default procedure gets exactly
// those that the list of handled messages lacks, so a message handled and
// not listed, or listed and not handled, fails here by its number.
const UINT PopUpWindowMenu = 0x0313;

void SweepEveryNumber(Run& run)
{
    static const UINT Structured[] = {
        WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCCALCSIZE,
        WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCREATE, WM_CREATE, WM_COPYDATA, WM_HELP,
        WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM, WM_NOTIFY,
    };
    static union {
        char bytes[512];
        void* aligned;
    } zeroed;
    for (UINT message = 0; message < WM_USER; ++message) {
        if (message == WM_CLOSE)
            continue;
        LPARAM lParam = 0;
        for (UINT structured : Structured) {
            if (structured == message)
                lParam = reinterpret_cast<LPARAM>(memset(zeroed.bytes, 0, sizeof zeroed.bytes));
        }
        // The default answer to this number is the window menu, in a loop of
        // its own until a key ends it: the key is there before.
        if (message == PopUpWindowMenu)
            PostMessageA(MainWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
        CountDefaults(true);
        const LRESULT result = WndProc(MainWindow(), message, 0, lParam);
        JudgeDispatch(run.verdict, MessageName(message), message, 0, lParam, result);
        if (!IsWindow(MainWindow())) {
            run.verdict.Fail(MessageName(message) + " ended the main window");
            return;
        }
    }
}

// Every key of every keyboard message, as wParam: a key that the program
// handles and the list lacks, or the reverse, fails here by its message
// and key. What the platform's default procedure makes of a key (menus,
// the close) is the key cases' matter: here the harness answers its calls
// itself, so that every key can pass.
void SweepEveryKey(Run& run)
{
    AnswerDefaults(true);
    for (UINT message : KeyMessages) {
        for (WPARAM key = 0; key < 256; ++key) {
            CountDefaults(true);
            const LRESULT result = WndProc(MainWindow(), message, key, 0);
            JudgeDispatch(run.verdict, MessageName(message) + " key " + Hex(key), message, key, 0,
                          result);
        }
    }
    AnswerDefaults(false);
}

// ---- The mouse line ------------------------------------------------------------

// A press leaves the mouse free: the program captures it for no window.
void NotCaptured(Run& run)
{
    const HWND capture = GetCapture();
    run.verdict.Expect(capture == NULL, "the mouse's capture after the press", "none",
                       capture == MainWindow() ? "the main window" : "another window");
}

// What the mouse line shows after an input: these numbers, its text set
// to them or kept (Blank: none yet).
struct MouseLine {
    long x, y;
    bool refreshed;
};
MouseLine Refreshed(long x, long y)
{
    return MouseLine{x, y, true};
}
MouseLine Kept(long x, long y)
{
    return MouseLine{x, y, false};
}

// What the record holds after a mouse message: the message where the
// procedure handles it, and the line's text if set; then the line.
Steps MouseShows(UINT message, MouseLine after, const char* file, int line)
{
    std::vector<Expect> record;
    if (IsHandled(message, MK_LBUTTON))
        record.push_back(Msg(message, 0));
    if (after.refreshed)
        record.push_back(Line(MouseLabel, after.x, after.y));
    return Joined({Records(record, file, line), ShowsLine(MouseLabel, after.x, after.y, file, line)});
}

// A movement: the cursor at (x, y), and a movement message whose own
// coordinates play no part: the cursor's do.
Steps Movement(long x, long y, MouseLine after, CALLED_AT)
{
    return Joined({CursorAt(x, y, file, line), PostMouse(WM_MOUSEMOVE, x - 5, y - 30, file, line),
                   MouseShows(WM_MOUSEMOVE, after, file, line)});
}

// A press of a button at the client place (x, y), which leaves the mouse
// uncaptured.
Steps Press(UINT message, long x, long y, MouseLine after, CALLED_AT)
{
    return Joined({PostMouse(message, x, y, file, line), MouseShows(message, after, file, line),
                   Judges(NotCaptured, file, line)});
}

// ---- Size and place -----------------------------------------------------------

// A size message stores the client size as two unsigned words, writes the
// size line and rebuilds the whole panel around it, which is how the line
// is shown: no text is set; the kind plays no part.
Row Sized(const char* name, WPARAM kind, LPARAM lParam, long width, long height, CALLED_AT)
{
    return Named(name,
                {SendMessageTo(WM_SIZE, kind, lParam, file, line),
                 Records({Msg(WM_SIZE, Sent | CheckW | CheckL | CheckResult,
                              static_cast<long>(kind), lParam),
                          Build(Rebuild, width, height)},
                         file, line),
                 ShowsLine(SizeLabel, width, height, file, line), CloseWindow(file, line)});
}

// The position line shows the outer corner from the platform, whatever
// client place a move message carries. Each place differs from the start's,
// where a move to it would be none.
Row Moved(const char* name, long x, long y, LPARAM carried, CALLED_AT)
{
    return Named(name, {MoveWindowTo(x, y, file, line),
                       Records({Msg(WM_MOVE, Sent | CheckResult), Line(PositionLabel, x, y)},
                               file, line),
                       SendMessageTo(WM_MOVE, 0, carried, file, line),
                       Records({Msg(WM_MOVE, Sent | CheckL | CheckResult, 0, carried),
                                Line(PositionLabel, x, y)},
                               file, line),
                       ShowsWindowCorner(file, line), CloseWindow(file, line)});
}

// What the window's buttons do, as the platform reports them: the size
// line shows the client area, the position line the outer corner, wherever
// the platform puts a minimised or maximised window.
void WholePanel(Run& run)
{
    ExpectWholePanel(run.verdict, "");
}
Steps ShowsTheWindowsState(CALLED_AT)
{
    return Joined({ShowsClientArea(file, line), ShowsWindowCorner(file, line),
                   Judges(WholePanel, file, line), CloseWindow(file, line)});
}

// ---- Commands and About boxes ---------------------------------------------------

// A command with the About button's identifier opens the box, whatever its
// notification code or control; any other identifier does nothing. A box
// that opens runs the steps after the command from its own loop.
Row Command(const char* name, WPARAM wParam, LPARAM lParam, bool opens, CALLED_AT)
{
    std::vector<Expect> record = {
        Msg(WM_COMMAND, Sent | CheckW | CheckL, static_cast<long>(wParam), lParam)};
    if (opens)
        record.push_back(Box());
    return Named(name, {SendMessageTo(WM_COMMAND, wParam, lParam, file, line),
                       BoxesAreOpen(opens ? 1 : 0, file, line), Records(record, file, line),
                       CloseNewestBox(file, line), BoxesAreOpen(0, file, line),
                       CloseWindow(file, line)});
}

// The box shows the About text under the caption, with the information
// icon and an OK button alone.
void AboutBoxLooks(Run& run)
{
    Findings& f = run.verdict;
    const HWND box = NewestBox();
    char text[512] = "";
    GetWindowTextA(box, text, sizeof text);
    f.ExpectText("the box's caption", Caption, text);
    text[0] = '\0';
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    f.ExpectText("the box's text", AboutText, text);
    f.Expect(GetDlgItem(box, IDOK) != NULL && GetDlgItem(box, IDCANCEL) == NULL, "the box's buttons",
             "OK alone", "another set");
    bool information = false;
    const HICON icon = LoadIconA(NULL, IDI_INFORMATION);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == icon)
            information = true;
    }
    f.Expect(information, "the box's icon", "the information icon", "another or none");
}

}  // namespace

const std::vector<Row> MessageRows = {
    Dispatched("dispatch: a creation message with parameters", WM_CREATE, 7, 9),
    Dispatched("dispatch: a move carrying 0xFFFF in both words", WM_MOVE, 0xFFFF, MAKELPARAM(-1, -1)),
    Dispatched("dispatch: a maximised size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(800, 600)),
    Dispatched("dispatch: a command of another identifier", WM_COMMAND, 0x00010066, 0x1234),
    Dispatched("dispatch: a movement", WM_MOUSEMOVE, 0x0008, MAKELPARAM(3, 4)),
    Dispatched("dispatch: a press of the left button", WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 6)),
    Dispatched("dispatch: a double click", WM_LBUTTONDBLCLK, 0x0001, MAKELPARAM(5, 6)),
    Dispatched("dispatch: a paint", WM_PAINT, 0, 0),
    Dispatched("dispatch: a press of the right button", WM_RBUTTONDOWN, 2, MAKELPARAM(8, 9)),
    Dispatched("dispatch: a key", WM_KEYDOWN, 'A', 0x001E0001),
    Dispatched("dispatch: the application's own message", WM_USER, 0xABCD, -5),
    Dispatched("dispatch: a hit test in the client area", WM_NCHITTEST, 0, MAKELPARAM(362, 284)),
    Dispatched("dispatch: the text length", WM_GETTEXTLENGTH, 0, 0),
    Dispatched("dispatch: the text", WM_GETTEXT, 64, 0, true),
    Dispatched("dispatch: the cursor", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
    Dispatched("dispatch: the background with the class brush", WM_ERASEBKGND, 0, 0),
    // The default procedure destroys the window: the run ends there.
    Dispatched("dispatch: a close", WM_CLOSE, 0, 0),
    Named("dispatch: every message number below WM_USER against the handled list",
         {Judges(SweepEveryNumber), CloseWindow()}),
    Named("dispatch: every key of every keyboard message against the handled list",
         {Judges(SweepEveryKey), CloseWindow()}),
    // The mouse line. The first cases start from the place the program
    // itself starts with as last shown: a movement there refreshes
    // nothing, one anywhere else shows.
    Named("mouse: the first movement at the origin refreshes nothing",
         {Movement(0, 0, Kept(Blank, Blank)), Movement(1, 0, Refreshed(1, 0)), CloseWindow()}),
    Named("mouse: the first movement elsewhere shows it",
         {Movement(320, 240, Refreshed(320, 240)), CloseWindow()}),
    Named("mouse: the first movement on the top edge shows it",
         {Movement(1, 0, Refreshed(1, 0)), CloseWindow()}),
    Named("mouse: the first movement on the left edge shows it",
         {Movement(0, 1, Refreshed(0, 1)), CloseWindow()}),
    Named("mouse: a movement, a press, then a movement at the same place",
         {Movement(600, 400, Refreshed(600, 400)),
          Press(WM_LBUTTONDOWN, 12, 345, Refreshed(12, 345)), Movement(600, 400, Kept(12, 345)),
          Movement(601, 400, Refreshed(601, 400)), CloseWindow()}),
    Named("mouse: a stroke refreshes at every new place only",
         {Movement(100, 300, Refreshed(100, 300)), Movement(101, 300, Refreshed(101, 300)),
          Movement(101, 300, Kept(101, 300)), Movement(102, 300, Refreshed(102, 300)),
          CloseWindow()}),
    Named("mouse: a vertical stroke",
         {Movement(250, 10, Refreshed(250, 10)), Movement(250, 11, Refreshed(250, 11)),
          Movement(250, 12, Refreshed(250, 12)), CloseWindow()}),
    Named("mouse: a press does not change what a movement compares with",
         {Movement(40, 50, Refreshed(40, 50)), Press(WM_LBUTTONDOWN, 40, 50, Refreshed(40, 50)),
          Press(WM_LBUTTONDOWN, 7, 8, Refreshed(7, 8)), Movement(40, 50, Kept(7, 8)),
          CloseWindow()}),
    Named("mouse: a press of the right button shows nothing",
         {Movement(40, 50, Refreshed(40, 50)), Press(WM_RBUTTONDOWN, 7, 8, Kept(40, 50)),
          CloseWindow()}),
    // The cursor off the screen, and presses with extreme words.
    Named("mouse: places outside the fields saturate",
         {Movement(-5, 20, Refreshed(0, 20)), Movement(12000, -3000, Refreshed(9999, 0)),
          Press(WM_LBUTTONDOWN, 0xFFFF, 10000, Refreshed(9999, 9999)),
          Press(WM_LBUTTONDOWN, 0x8000, 0xFFFF, Refreshed(9999, 9999)), CloseWindow()}),
    Named("mouse: a press at the origin's words shows them",
         {Press(WM_LBUTTONDOWN, 0, 0, Refreshed(0, 0)),
          Press(WM_LBUTTONDOWN, 0x7FFF, 1, Refreshed(9999, 1)), CloseWindow()}),
    // The second press of a double click takes the default path.
    Named("mouse: the second press of a double click takes the default path",
         {SendMessageTo(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)),
          SendMessageTo(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(31, 41)),
          Records({Msg(WM_LBUTTONDOWN, Sent | CheckL | CheckResult, 0, MAKELPARAM(30, 40)),
                   Line(MouseLabel, 30, 40)}),
          ShowsLine(MouseLabel, 30, 40), Judges(NotCaptured), CloseWindow()}),
    // Size and place.
    Sized("size: minimised", SIZE_MINIMIZED, MAKELPARAM(0, 0), 0, 0),
    Sized("size: restored", SIZE_RESTORED, MAKELPARAM(492, 373), 492, 373),
    Sized("size: maximised", SIZE_MAXIMIZED, MAKELPARAM(1024, 749), 1024, 749),
    Sized("size: an odd width", SIZE_RESTORED, MAKELPARAM(299, 301), 299, 301),
    Sized("size: 0xFFFF wide is never negative", SIZE_RESTORED, MAKELPARAM(0xFFFF, 20), 65535, 20),
    Sized("size: 0x8000 high is never negative", SIZE_MAXIMIZED, MAKELPARAM(1920, 0x8000), 1920,
          32768),
    Moved("move: to another place", 300, 200, MAKELPARAM(304, 223)),
    Moved("move: another client place carried", 100, 50, MAKELPARAM(1, 2)),
    Moved("move: partly off the screen", -30, -40, MAKELPARAM(-26, -17)),
    Moved("move: far right", 10050, 20, MAKELPARAM(10054, 43)),
    Moved("move: 0xFFFF and 0x8000 carried", 10, 20, MAKELPARAM(0xFFFF, 0x8000)),
    Moved("move: to the origin", 0, 0, 0),
    Named("window: minimised", {ShowWindowAs(SW_MINIMIZE), ShowsTheWindowsState()}),
    Named("window: maximised", {ShowWindowAs(SW_MAXIMIZE), ShowsTheWindowsState()}),
    Named("window: restored after minimised",
         {ShowWindowAs(SW_MINIMIZE), ShowWindowAs(SW_RESTORE), ShowsTheWindowsState()}),
    Named("window: resized to 640 x 480", {SizeWindowTo(640, 480), ShowsTheWindowsState()}),
    // Commands and About boxes.
    Command("command: the identifier alone opens the box", AboutButtonId, 0, true),
    Command("command: the button clicked opens the box", MAKEWPARAM(AboutButtonId, BN_CLICKED),
            0x1234, true),
    Command("command: another notification opens the box", MAKEWPARAM(AboutButtonId, 0xFFFF), 0,
            true),
    Command("command: notification 1 opens the box", MAKEWPARAM(AboutButtonId, 1), 0, true),
    Command("command: another identifier opens nothing", AboutButtonId + 1, 0, false),
    Command("command: identifier 0 opens nothing", 0, 0, false),
    Command("command: the identifier in the wrong word opens nothing",
            MAKEWPARAM(0x0165, AboutButtonId), 0, false),
    // Pressing the About button: the button sends its command, the box
    // opens with no owner, and the mouse line is not touched.
    Named("about: the button opens the box, with no owner",
         {PressAboutButton(),
          Records({Msg(WM_COMMAND, Sent | CheckW, MAKEWPARAM(AboutButtonId, BN_CLICKED)), Box()}),
          BoxesAreOpen(1), Judges(AboutBoxLooks), CloseNewestBox(), BoxesAreOpen(0),
          ShowsBlank(MouseLabel), CloseWindow()}),
    // While a box is open the main window keeps working: the box's loop
    // takes its messages, the readouts follow, and a second command opens
    // a second box from within the first.
    Named("about: the readouts follow while boxes are open",
         {PostMessageTo(WM_COMMAND, AboutButtonId, 0), BoxesAreOpen(1), MoveWindowTo(50, 60),
          Records({Msg(WM_COMMAND, CheckW, AboutButtonId), Box(), Msg(WM_MOVE, Sent | CheckResult),
                   Line(PositionLabel, 50, 60)}),
          CursorAt(321, 223), PostMouse(WM_MOUSEMOVE, 1, 2),
          Records({Msg(WM_MOUSEMOVE, 0), Line(MouseLabel, 321, 223)}),
          PostMessageTo(WM_COMMAND, AboutButtonId, 0), BoxesAreOpen(2),
          Records({Msg(WM_COMMAND, CheckW, AboutButtonId), Box()}),
          PostMouse(WM_LBUTTONDOWN, 9, 8),
          Records({Msg(WM_LBUTTONDOWN, CheckL, 0, MAKELPARAM(9, 8)), Line(MouseLabel, 9, 8)}),
          SizeWindowTo(600, 500), ShowsClientArea(), CloseNewestBox(), BoxesAreOpen(1),
          CloseNewestBox(), BoxesAreOpen(0), ShowsLine(PositionLabel, 50, 60),
          ShowsLine(MouseLabel, 9, 8), Judges(WholePanel), CloseWindow()}),
};

// The window procedure under the platform: which messages it handles and
// which go to the default procedure unchanged, every message number swept,
// and what the readouts show after movements, presses, size changes, moves,
// commands and About boxes, forged and extreme parameters included.
#include "inproc.h"
#include "tests/support/handled_messages.h"
#include "tests/support/program_texts.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <deque>

namespace {

// ---- Rows made from the compact tables below ----------------------------------

// A row's steps and record tables, kept while the row runs.
class RowOf {
public:
    explicit RowOf(const char* name) : name_(name) {}

    RowOf& Then(const Step& step)
    {
        steps_.push_back(step);
        return *this;
    }
    RowOf& Expecting(std::vector<Expect> record, int line)
    {
        record.push_back(End);
        logs_.push_back(record);
        return Then(Step{Log, 0, 0, 0, 0, logs_.back().data(), line, nullptr});
    }
    // The window closed after the steps, as the user does.
    void Run(const Prefixes& prefix)
    {
        Then(Step{Close}).Then(Done);
        const Row row = {name_, 0, 0, AsIs, steps_.data(), 0, nullptr};
        RunRows(&row, 1, __FILE__, prefix);
    }

private:
    const char* name_;
    std::vector<Step> steps_;
    std::deque<std::vector<Expect>> logs_;
};

// ---- Dispatch ---------------------------------------------------------------------

// A handled message (handled_messages.h) gives 0 and never reaches the
// default procedure, whatever its parameters; any other reaches it once,
// unchanged, and its answer comes back. The calls are those at the main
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
    if (IsHandled(message)) {
        f.ExpectNumber(what + ": listed as handled, its result", 0, static_cast<long>(result));
        f.ExpectNumber(what + ": listed as handled, calls of the default procedure", 0,
                       static_cast<long>(calls.size()));
        return;
    }
    if (!f.ExpectNumber(what + ": not listed as handled, calls of the default procedure", 1,
                        static_cast<long>(calls.size())))
        return;
    f.ExpectBits(what + ": wParam at the default procedure", wParam, calls[0].wParam);
    f.ExpectBits(what + ": lParam at the default procedure", lParam, calls[0].lParam);
    f.ExpectBits(what + ": the default procedure's result passed back", calls[0].result, result);
}

struct DispatchCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool textBuffer;  // lParam is a buffer of wParam bytes for the text
};

const DispatchCase DispatchCases[] = {
    {"dispatch: a creation message with parameters", WM_CREATE, 7, 9, false},
    {"dispatch: a move carrying 0xFFFF in both words", WM_MOVE, 0xFFFF, MAKELPARAM(-1, -1), false},
    {"dispatch: a maximised size", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(800, 600), false},
    {"dispatch: a command of another identifier", WM_COMMAND, 0x00010066, 0x1234, false},
    {"dispatch: a movement", WM_MOUSEMOVE, 0x0008, MAKELPARAM(3, 4), false},
    {"dispatch: a press of the left button", WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 6), false},
    {"dispatch: a double click", WM_LBUTTONDBLCLK, 0x0001, MAKELPARAM(5, 6), false},
    {"dispatch: a paint", WM_PAINT, 0, 0, false},
    {"dispatch: a press of the right button", WM_RBUTTONDOWN, 2, MAKELPARAM(8, 9), false},
    {"dispatch: a key", WM_KEYDOWN, 'A', 0x001E0001, false},
    {"dispatch: the application's own message", WM_USER, 0xABCD, -5, false},
    {"dispatch: a hit test in the client area", WM_NCHITTEST, 0, MAKELPARAM(362, 284), false},
    {"dispatch: the text length", WM_GETTEXTLENGTH, 0, 0, false},
    {"dispatch: the text", WM_GETTEXT, 64, 0, true},
    {"dispatch: the cursor", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), false},
    {"dispatch: the background with the class brush", WM_ERASEBKGND, 0, 0, false},
    // The default procedure destroys the window: the run ends there.
    {"dispatch: a close", WM_CLOSE, 0, 0, false},
};

const DispatchCase* Dispatching;

void DispatchOne(Run& run)
{
    const DispatchCase& c = *Dispatching;
    char text[64] = "";
    const LPARAM lParam = c.textBuffer ? reinterpret_cast<LPARAM>(text) : c.lParam;
    CountDefaults(true);
    const LRESULT result = WndProc(MainWindow(), c.message, c.wParam, lParam);
    JudgeDispatch(run.verdict, MessageName(c.message), c.message, c.wParam, lParam, result);
    if (c.textBuffer)
        run.verdict.ExpectText("the text given", Caption, text);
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

// ---- The mouse line ------------------------------------------------------------

// What the mouse line shows after each step: the cursor's screen place
// after a movement (unless it is where a movement last showed it), the
// press point's client place after a press of the left button, as two
// unsigned words; a press of the right button shows nothing.
enum Input : UINT { Move = WM_MOUSEMOVE, Press = WM_LBUTTONDOWN, RightPress = WM_RBUTTONDOWN };
struct MouseStep {
    Input input;
    long x, y;
    long shownX, shownY;  // the line's numbers afterwards; Blank: none yet
    bool refreshed;       // whether the label's text was set
};

struct MouseCase {
    const char* name;
    int line;
    MouseStep steps[5];  // up to the first of input 0
};

// The first cases start from the place the program itself starts with as
// last shown: a movement there refreshes nothing, one anywhere else shows.
const MouseCase MouseCases[] = {
    {"mouse: the first movement at the origin refreshes nothing", __LINE__,
     {{Move, 0, 0, Blank, Blank, false}, {Move, 1, 0, 1, 0, true}}},
    {"mouse: the first movement elsewhere shows it", __LINE__, {{Move, 320, 240, 320, 240, true}}},
    {"mouse: the first movement on the top edge shows it", __LINE__, {{Move, 1, 0, 1, 0, true}}},
    {"mouse: the first movement on the left edge shows it", __LINE__, {{Move, 0, 1, 0, 1, true}}},
    {"mouse: a movement, a press, then a movement at the same place", __LINE__,
     {{Move, 600, 400, 600, 400, true},
      {Press, 12, 345, 12, 345, true},
      {Move, 600, 400, 12, 345, false},
      {Move, 601, 400, 601, 400, true}}},
    {"mouse: a stroke refreshes at every new place only", __LINE__,
     {{Move, 100, 300, 100, 300, true},
      {Move, 101, 300, 101, 300, true},
      {Move, 101, 300, 101, 300, false},
      {Move, 102, 300, 102, 300, true}}},
    {"mouse: a vertical stroke", __LINE__,
     {{Move, 250, 10, 250, 10, true}, {Move, 250, 11, 250, 11, true},
      {Move, 250, 12, 250, 12, true}}},
    {"mouse: a press does not change what a movement compares with", __LINE__,
     {{Move, 40, 50, 40, 50, true},
      {Press, 40, 50, 40, 50, true},
      {Press, 7, 8, 7, 8, true},
      {Move, 40, 50, 7, 8, false}}},
    {"mouse: a press of the right button shows nothing", __LINE__,
     {{Move, 40, 50, 40, 50, true}, {RightPress, 7, 8, 40, 50, false}}},
    // The cursor off the screen, and presses with extreme words.
    {"mouse: places outside the fields saturate", __LINE__,
     {{Move, -5, 20, 0, 20, true},
      {Move, 12000, -3000, 9999, 0, true},
      {Press, 0xFFFF, 10000, 9999, 9999, true},
      {Press, 0x8000, 0xFFFF, 9999, 9999, true}}},
    {"mouse: a press at the origin's words shows them", __LINE__,
     {{Press, 0, 0, 0, 0, true}, {Press, 0x7FFF, 1, 9999, 1, true}}},
};

// A press leaves the mouse free: the program captures it for no window.
void NotCaptured(Run& run)
{
    const HWND capture = GetCapture();
    run.verdict.Expect(capture == NULL, "the mouse's capture after the press", "none",
                       capture == MainWindow() ? "the main window" : "another window");
}

void RunMouseCase(const MouseCase& c, const Prefixes& prefix)
{
    RowOf row(c.name);
    for (const MouseStep& s : c.steps) {
        if (s.input == 0)
            break;
        if (s.input == Move) {
            // The message's own coordinates play no part: the cursor's do.
            row.Then(Step{CursorTo, s.x, s.y});
            row.Then(Step{Post, WM_MOUSEMOVE, 0, MAKELPARAM(s.x - 5, s.y - 30)});
        } else {
            row.Then(Step{Post, static_cast<long>(s.input), MK_LBUTTON, MAKELPARAM(s.x, s.y)});
        }
        // A message that the procedure handles is judged where it arrives.
        std::vector<Expect> record;
        if (IsHandled(s.input))
            record.push_back(Msg(s.input, 0));
        if (s.refreshed)
            record.push_back(Line(MouseLabel, s.shownX, s.shownY));
        row.Expecting(record, c.line);
        row.Then(Step{Shows, MouseLabel, s.shownX, s.shownY, 0, nullptr, c.line});
        if (s.input != Move)
            row.Then(Step{Look, 0, 0, 0, 0, nullptr, c.line, NotCaptured});
    }
    row.Run(prefix);
}

// The second press of a double click takes the default path.
const Expect PressedAt30x40[] = {
    Msg(WM_LBUTTONDOWN, Sent | CheckL | CheckResult, 0, MAKELPARAM(30, 40)),
    Line(MouseLabel, 30, 40),
    End,
};
const Step DoubleClicked[] = {
    {Send, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)},
    {Send, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(31, 41)},
    LOG(PressedAt30x40),
    {Shows, MouseLabel, 30, 40},
    LOOK(NotCaptured),
    {Close},
    Done,
};

// ---- Size and place -----------------------------------------------------------

// A size message stores the client size as two unsigned words, writes the
// size line and rebuilds the whole panel around it, which is how the line
// is shown: no text is set; the kind plays no part.
struct SizeCase {
    const char* name;
    int line;
    WPARAM kind;
    LPARAM lParam;
    long width, height;
};

const SizeCase SizeCases[] = {
    {"size: minimised", __LINE__, SIZE_MINIMIZED, MAKELPARAM(0, 0), 0, 0},
    {"size: restored", __LINE__, SIZE_RESTORED, MAKELPARAM(492, 373), 492, 373},
    {"size: maximised", __LINE__, SIZE_MAXIMIZED, MAKELPARAM(1024, 749), 1024, 749},
    {"size: an odd width", __LINE__, SIZE_RESTORED, MAKELPARAM(299, 301), 299, 301},
    {"size: 0xFFFF wide is never negative", __LINE__, SIZE_RESTORED, MAKELPARAM(0xFFFF, 20), 65535,
     20},
    {"size: 0x8000 high is never negative", __LINE__, SIZE_MAXIMIZED, MAKELPARAM(1920, 0x8000),
     1920, 32768},
};

void RunSizeCase(const SizeCase& c, const Prefixes& prefix)
{
    RowOf(c.name)
        .Then(Step{Send, WM_SIZE, static_cast<long>(c.kind), c.lParam})
        .Expecting({Msg(WM_SIZE, Sent | CheckW | CheckL | CheckResult, static_cast<long>(c.kind),
                        c.lParam),
                    Build(Rebuild, c.width, c.height)},
                   c.line)
        .Then(Step{Shows, SizeLabel, c.width, c.height, 0, nullptr, c.line})
        .Run(prefix);
}

// The position line shows the outer corner from the platform, whatever
// client place a move message carries. Each place differs from the start's,
// where a move to it would be none.
struct MoveCase {
    const char* name;
    int line;
    long x, y;
    LPARAM carried;
};

const MoveCase MoveCases[] = {
    {"move: to another place", __LINE__, 300, 200, MAKELPARAM(304, 223)},
    {"move: another client place carried", __LINE__, 100, 50, MAKELPARAM(1, 2)},
    {"move: partly off the screen", __LINE__, -30, -40, MAKELPARAM(-26, -17)},
    {"move: far right", __LINE__, 10050, 20, MAKELPARAM(10054, 43)},
    {"move: 0xFFFF and 0x8000 carried", __LINE__, 10, 20, MAKELPARAM(0xFFFF, 0x8000)},
    {"move: to the origin", __LINE__, 0, 0, 0},
};

void RunMoveCase(const MoveCase& c, const Prefixes& prefix)
{
    RowOf(c.name)
        .Then(Step{MoveTo, c.x, c.y})
        .Expecting({Msg(WM_MOVE, Sent | CheckResult), Line(PositionLabel, c.x, c.y)}, c.line)
        .Then(Step{Send, WM_MOVE, 0, c.carried})
        .Expecting({Msg(WM_MOVE, Sent | CheckL | CheckResult, 0, c.carried),
                    Line(PositionLabel, c.x, c.y)},
                   c.line)
        .Then(Step{ShowsCorner, 0, 0, 0, 0, nullptr, c.line})
        .Run(prefix);
}

// What the window's buttons do, as the platform reports them: the size
// line shows the client area, the position line the outer corner, wherever
// the platform puts a minimised or maximised window.
#define STATE_STEPS(name, ...)                                                              \
    const Step name[] = {__VA_ARGS__, {ShowsClient}, {ShowsCorner}, LOOK(WholePanel),     \
                         {Close}, Done}
void WholePanel(Run& run)
{
    ExpectWholePanel(run.verdict, "");
}
STATE_STEPS(Minimised, {ShowAs, SW_MINIMIZE});
STATE_STEPS(Maximised, {ShowAs, SW_MAXIMIZE});
STATE_STEPS(RestoredAfterMinimised, {ShowAs, SW_MINIMIZE}, {ShowAs, SW_RESTORE});
STATE_STEPS(Resized, {SizeTo, 640, 480});

// ---- Commands and About boxes ---------------------------------------------------

// A command with the About button's identifier opens the box, whatever its
// notification code or control; any other identifier does nothing.
struct CommandCase {
    const char* name;
    int line;
    WPARAM wParam;
    LPARAM lParam;
    bool opens;
};

const CommandCase CommandCases[] = {
    {"command: the identifier alone opens the box", __LINE__, AboutButtonId, 0, true},
    {"command: the button clicked opens the box", __LINE__, MAKEWPARAM(AboutButtonId, BN_CLICKED),
     0x1234, true},
    {"command: another notification opens the box", __LINE__, MAKEWPARAM(AboutButtonId, 0xFFFF), 0,
     true},
    {"command: notification 1 opens the box", __LINE__, MAKEWPARAM(AboutButtonId, 1), 0, true},
    {"command: another identifier opens nothing", __LINE__, AboutButtonId + 1, 0, false},
    {"command: identifier 0 opens nothing", __LINE__, 0, 0, false},
    {"command: the identifier in the wrong word opens nothing", __LINE__,
     MAKEWPARAM(0x0165, AboutButtonId), 0, false},
};

void RunCommandCase(const CommandCase& c, const Prefixes& prefix)
{
    std::vector<Expect> record = {
        Msg(WM_COMMAND, Sent | CheckW | CheckL, static_cast<long>(c.wParam), c.lParam)};
    if (c.opens)
        record.push_back(Box());
    // A box that opens runs the steps after the command from its own loop.
    RowOf(c.name)
        .Then(Step{Send, WM_COMMAND, static_cast<long>(c.wParam), c.lParam})
        .Then(Step{BoxesOpen, c.opens ? 1 : 0, 0, 0, 0, nullptr, c.line})
        .Expecting(record, c.line)
        .Then(Step{CloseBox})
        .Then(Step{BoxesOpen, 0, 0, 0, 0, nullptr, c.line})
        .Run(prefix);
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

// Pressing the About button: the button sends its command, the box opens
// with no owner, and the mouse line is not touched.
const Expect AboutPressed[] = {
    Msg(WM_COMMAND, Sent | CheckW, MAKEWPARAM(AboutButtonId, BN_CLICKED)),
    Box(),
    End,
};
const Step AboutButtonPressed[] = {
    {ClickAbout},
    LOG(AboutPressed),
    {BoxesOpen, 1},
    LOOK(AboutBoxLooks),
    {CloseBox},
    {BoxesOpen, 0},
    {Shows, MouseLabel, Blank},
    {Close},
    Done,
};

// While a box is open the main window keeps working: the box's loop takes
// its messages, the readouts follow, and a second command opens a second
// box from within the first.
const Expect FirstBoxThenMoved[] = {
    Msg(WM_COMMAND, CheckW, AboutButtonId),
    Box(),
    Msg(WM_MOVE, Sent | CheckResult),
    Line(PositionLabel, 50, 60),
    End,
};
const Expect MovementInABox[] = {
    Msg(WM_MOUSEMOVE, 0),
    Line(MouseLabel, 321, 223),
    End,
};
const Expect SecondBox[] = {
    Msg(WM_COMMAND, CheckW, AboutButtonId),
    Box(),
    End,
};
const Expect PressInTheSecondBox[] = {
    Msg(WM_LBUTTONDOWN, CheckL, 0, MAKELPARAM(9, 8)),
    Line(MouseLabel, 9, 8),
    End,
};
const Step WhileBoxesAreOpen[] = {
    {Post, WM_COMMAND, AboutButtonId},
    {BoxesOpen, 1},
    {MoveTo, 50, 60},
    LOG(FirstBoxThenMoved),
    {CursorTo, 321, 223},
    {Post, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2)},
    LOG(MovementInABox),
    {Post, WM_COMMAND, AboutButtonId},
    {BoxesOpen, 2},
    LOG(SecondBox),
    {Post, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 8)},
    LOG(PressInTheSecondBox),
    {SizeTo, 600, 500},
    {ShowsClient},
    {CloseBox},
    {BoxesOpen, 1},
    {CloseBox},
    {BoxesOpen, 0},
    {Shows, PositionLabel, 50, 60},
    {Shows, MouseLabel, 9, 8},
    LOOK(WholePanel),
    {Close},
    Done,
};

const Row FixedRows[] = {
    {"mouse: the second press of a double click takes the default path", 0, 0, AsIs,
     DoubleClicked, 0, nullptr},
    {"window: minimised", 0, 0, AsIs, Minimised, 0, nullptr},
    {"window: maximised", 0, 0, AsIs, Maximised, 0, nullptr},
    {"window: restored after minimised", 0, 0, AsIs, RestoredAfterMinimised, 0, nullptr},
    {"window: resized to 640 x 480", 0, 0, AsIs, Resized, 0, nullptr},
    {"about: the button opens the box, with no owner", 0, 0, AsIs, AboutButtonPressed, 0, nullptr},
    {"about: the readouts follow while boxes are open", 0, 0, AsIs, WhileBoxesAreOpen, 0, nullptr},
};

}  // namespace

void MessageCases(const Prefixes& prefix)
{
    for (const DispatchCase& c : DispatchCases) {
        Dispatching = &c;
        RowOf(c.name).Then(LOOK(DispatchOne)).Run(prefix);
    }
    RowOf("dispatch: every message number below WM_USER against the handled list")
        .Then(LOOK(SweepEveryNumber))
        .Run(prefix);
    for (const MouseCase& c : MouseCases)
        RunMouseCase(c, prefix);
    for (const SizeCase& c : SizeCases)
        RunSizeCase(c, prefix);
    for (const MoveCase& c : MoveCases)
        RunMoveCase(c, prefix);
    for (const CommandCase& c : CommandCases)
        RunCommandCase(c, prefix);
    RunTable(FixedRows, __FILE__, prefix);
}

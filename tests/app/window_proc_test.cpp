// The window procedure against the running program: which messages it
// handles and which go to the default procedure, and what each readout
// shows after mouse movements and presses, size changes, moves, commands
// and About boxes.
#include "tests/app/program_harness.h"
#include "tests/support/handled_messages.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

enum { Main = 1 };

std::string ShownMouseFields()
{
    return ShownFields(hMouseLabel, MouseTemplate);
}

// Runs the program with the scenario, forgetting what the start-up logged:
// the scenario's counts and sequences are of its own calls alone.
void WhileRunning(const Scenario& scenario)
{
    RunProgram([&] {
        NameWindow(Main, hMainWnd);
        SimClearCalls();
        SimClearDeliveries();
        scenario();
    });
}

// A handled message (the list in handled_messages.h) returns 0 and never
// reaches the default procedure, whatever its parameters; any other goes
// there unchanged, and what the default procedure gives comes back. The
// main window is at (262, 184).
struct DispatchCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;    // what the window procedure gives back
    bool textBuffer;   // lParam is a buffer of wParam bytes for the text
};

void PrintTo(const DispatchCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "message", MessageName(c.message), "wParam", InHex(c.wParam),
              "lParam", InHex(c.lParam), "handled", IsHandled(c.message), "result", c.result,
              "text buffer", c.textBuffer);
}

const DispatchCase kDispatchCases[] = {
    {"creation", WM_CREATE, 7, 9, 0, false},
    {"move", WM_MOVE, 0xFFFF, MAKELPARAM(-1, -1), 0, false},
    {"size_maximised", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(800, 600), 0, false},
    {"command", WM_COMMAND, 0x00010066, 0x1234, 0, false},
    {"movement", WM_MOUSEMOVE, 0x0008, MAKELPARAM(3, 4), 0, false},
    {"press", WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 6), 0, false},
    {"double_click", WM_LBUTTONDBLCLK, 0x0001, MAKELPARAM(5, 6), 0, false},
    {"paint", WM_PAINT, 0, 0, 0, false},
    {"right_press", WM_RBUTTONDOWN, 2, MAKELPARAM(8, 9), 0, false},
    {"key", WM_KEYDOWN, 'A', 0x001E0001, 0, false},
    {"own_message", WM_USER, 0xABCD, -5, 0, false},
    // Where the platform's answer is not 0, the program must pass it on.
    {"non_client_creation", WM_NCCREATE, 0, 0, TRUE, false},
    {"hit_test_in_the_client_area", WM_NCHITTEST, 0, MAKELPARAM(362, 284), HTCLIENT, false},
    {"hit_test_on_the_caption", WM_NCHITTEST, 0, MAKELPARAM(362, 194), HTCAPTION, false},
    {"text_length", WM_GETTEXTLENGTH, 0, 0, 19, false},
    {"text", WM_GETTEXT, 64, 0, 19, true},
    {"activation_by_the_mouse", WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN),
     MA_ACTIVATE, false},
    {"cursor", WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), 0, false},
    {"background_with_the_class_brush", WM_ERASEBKGND, 0, 0, TRUE, false},
};

// The default procedure's calls for the message, each checked to carry it
// unchanged and to have had its answer passed back; the platform's own
// notes about the panel's controls, which a size message brings, take the
// default path too and are not counted.
int DefaultsFor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result)
{
    const std::vector<const SimCall*> defaults = MessageCalls(CallDefWindowProcA, message);
    for (const SimCall* call : defaults) {
        EXPECT_EQ(call->window, hMainWnd);
        EXPECT_EQ(call->wParam, wParam);
        EXPECT_EQ(call->lParam, lParam);
        EXPECT_EQ(call->result, result) << "the default result was not passed back";
    }
    return static_cast<int>(defaults.size());
}

using Dispatch = ProgramCases<DispatchCase>;

TEST_P(Dispatch, HandledMessagesStayOutOfTheDefaultProcedure)
{
    const DispatchCase& c = GetParam();
    WhileRunning([&] {
        char text[64] = "";
        const LPARAM lParam = c.textBuffer ? reinterpret_cast<LPARAM>(text) : c.lParam;
        const LRESULT result = WndProc(hMainWnd, c.message, c.wParam, lParam);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(DefaultsFor(c.message, c.wParam, lParam, result), IsHandled(c.message) ? 0 : 1);
        if (c.textBuffer) {
            EXPECT_STREQ(text, Caption);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Messages, Dispatch, testing::ValuesIn(kDispatchCases),
                         CaseName<DispatchCase>);

// Every message number below WM_USER, each to a program of its own (a
// close destroys the window, a destruction ends the loop): the default
// procedure gets exactly those that the list of handled messages lacks, so
// a message handled and not listed, or listed and not handled, fails here
// by its name.
TEST_F(ProgramTest, HandlesExactlyTheListedMessages)
{
    for (UINT message = 0; message < WM_USER; ++message) {
        SimReset();
        ResetProgram();
        WhileRunning([&] {
            const LRESULT result = WndProc(hMainWnd, message, 0, 0);
            const bool handled = IsHandled(message);
            EXPECT_EQ(DefaultsFor(message, 0, 0, result), handled ? 0 : 1)
                << MessageName(message)
                << (handled ? " is listed as handled but reached the default procedure"
                            : " is not listed as handled but stayed out of the default procedure");
            if (handled) {
                EXPECT_EQ(result, 0) << MessageName(message);
            }
        });
    }
}

// What the mouse line shows after each step: the cursor's screen place
// after a movement (unless it is where a movement last showed it), the
// press point's client place after a press of the left button; a press of
// the right button shows nothing.
enum Step : UINT { Move = WM_MOUSEMOVE, Press = WM_LBUTTONDOWN, RightPress = WM_RBUTTONDOWN };
struct MouseStep {
    Step step;
    int x, y;
    const char* shown;  // the label's two fields afterwards
    bool refreshed;     // whether the label's text was set
};

struct MouseCase {
    const char* name;
    std::vector<MouseStep> steps;
};

void PrintTo(const MouseCase& c, std::ostream* out)
{
    std::string steps;
    for (const MouseStep& s : c.steps)
        steps += std::string(steps.empty() ? "" : "; ") + MessageName(s.step) + " " +
                 std::to_string(s.x) + "," + std::to_string(s.y) + " shows \"" + s.shown + "\"" +
                 (s.refreshed ? "" : " unrefreshed");
    PrintCase(out, c.name, "steps", steps);
}

// The first cases start from the place the program itself starts with as
// last shown: a movement there refreshes nothing, one anywhere else shows.
const MouseCase kMouseCases[] = {
    {"first_movement_at_the_origin_refreshes_nothing",
     {{Move, 0, 0, "         ", false}, {Move, 1, 0, "0001 0000", true}}},
    {"first_movement_elsewhere_shows_it", {{Move, 320, 240, "0320 0240", true}}},
    {"first_movement_on_the_top_edge_shows_it", {{Move, 1, 0, "0001 0000", true}}},
    {"first_movement_on_the_left_edge_shows_it", {{Move, 0, 1, "0000 0001", true}}},
    {"movement_press_then_a_movement_at_the_same_place",
     {{Move, 600, 400, "0600 0400", true},
      {Press, 12, 345, "0012 0345", true},
      {Move, 600, 400, "0012 0345", false},
      {Move, 601, 400, "0601 0400", true}}},
    {"horizontal_stroke_refreshes_at_every_new_place",
     {{Move, 100, 300, "0100 0300", true},
      {Move, 101, 300, "0101 0300", true},
      {Move, 101, 300, "0101 0300", false},
      {Move, 102, 300, "0102 0300", true}}},
    {"vertical_stroke",
     {{Move, 250, 10, "0250 0010", true}, {Move, 250, 11, "0250 0011", true},
      {Move, 250, 12, "0250 0012", true}}},
    {"press_does_not_change_what_a_movement_compares_with",
     {{Move, 40, 50, "0040 0050", true},
      {Press, 40, 50, "0040 0050", true},
      {Press, 7, 8, "0007 0008", true},
      {Move, 40, 50, "0007 0008", false}}},
    {"right_press_shows_nothing",
     {{Move, 40, 50, "0040 0050", true}, {RightPress, 7, 8, "0040 0050", false}}},
    {"places_outside_the_field_saturate",
     {{Move, -5, 20, "0000 0020", true},
      {Move, 12000, -3000, "9999 0000", true},
      {Press, 0xFFFF, 10000, "9999 9999", true}}},
};

using MouseLine = ProgramCases<MouseCase>;

TEST_P(MouseLine, FollowsMovementsAndPresses)
{
    const MouseCase& c = GetParam();
    WhileRunning([&] {
        for (const MouseStep& s : c.steps) {
            if (s.step == Move) {
                SimSetCursorPos(s.x, s.y);
                SimPostMessage(hMainWnd, WM_MOUSEMOVE, 0, MAKELPARAM(s.x - 5, s.y - 30));
            } else {
                SimPostMessage(hMainWnd, s.step, 1, MAKELPARAM(s.x, s.y));
            }
            // Let the loop deliver it, as the platform would.
            MSG message;
            GetMessageA(&message, NULL, 0, 0);
            DispatchMessageA(&message);
            EXPECT_EQ(ShownMouseFields(), s.shown) << "step at " << s.x << "," << s.y;
            EXPECT_EQ(CountCalls(CallSetWindowTextA), s.refreshed ? 1 : 0)
                << "step at " << s.x << "," << s.y;
            SimClearCalls();  // each step counts its own refresh
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Steps, MouseLine, testing::ValuesIn(kMouseCases), CaseName<MouseCase>);

// The second press of a double-click takes the default path.
TEST_F(ProgramTest, DoubleClickLeavesTheMouseLine)
{
    WhileRunning([] {
        SimSendMessage(hMainWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(30, 40));
        SimSendMessage(hMainWnd, WM_LBUTTONDBLCLK, 1, MAKELPARAM(31, 41));
        EXPECT_EQ(ShownMouseFields(), "0030 0040");
    });
}

// A size message stores the client size as two unsigned words, writes the
// size line and rebuilds the whole panel, which is how the line is shown;
// its kind plays no part.
struct SizeCase {
    const char* name;
    WPARAM kind;
    LPARAM lParam;
    int width, height;
    const char* shown;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "kind", c.kind, "lParam", InHex(c.lParam), "client",
              std::to_string(c.width) + " x " + std::to_string(c.height), "shown", c.shown);
}

const SizeCase kSizeCases[] = {
    {"minimised", SIZE_MINIMIZED, MAKELPARAM(0, 0), 0, 0, "0000 0000"},
    {"restored", SIZE_RESTORED, MAKELPARAM(492, 373), 492, 373, "0492 0373"},
    {"maximised", SIZE_MAXIMIZED, MAKELPARAM(1024, 749), 1024, 749, "1024 0749"},
    {"width_never_negative", SIZE_RESTORED, MAKELPARAM(0xFFFF, 20), 65535, 20, "9999 0020"},
    {"height_never_negative", SIZE_MAXIMIZED, MAKELPARAM(1920, 0x8000), 1920, 32768,
     "1920 9999"},
};

void ExpectPanelRebuilt(HWND oldSizeLabel)
{
    EXPECT_EQ(SimFindWindow(oldSizeLabel), nullptr) << "the old label is gone";
    EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
    EXPECT_EQ(CountCalls(CallSetWindowTextA), 0) << "no text is set on a resize";
    EXPECT_EQ(CountCalls(CallCreateWindowExA), 7);
}

using SizeMessage = ProgramCases<SizeCase>;

TEST_P(SizeMessage, RebuildsThePanel)
{
    const SizeCase& c = GetParam();
    WhileRunning([&] {
        const HWND oldSizeLabel = hSizeLabel;
        SimSendMessage(hMainWnd, WM_SIZE, c.kind, c.lParam);
        EXPECT_EQ(ClientSize.width, c.width);
        EXPECT_EQ(ClientSize.height, c.height);
        EXPECT_EQ(ShownFields(hSizeLabel, SizeTemplate), c.shown);
        ExpectPanelRebuilt(oldSizeLabel);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, SizeMessage, testing::ValuesIn(kSizeCases), CaseName<SizeCase>);

// What the user's window buttons do on a 1024 x 768 screen, as the
// platform reports them: a move, then a size of the state's kind. The size
// line shows the client area, the position line the outer corner (Wine
// keeps a minimised window at the bottom-left corner).
struct StateCase {
    const char* name;
    void (*change)(HWND window);
    const char* size;
    const char* position;
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "size", c.size, "position", c.position);
}

void MinimiseThenRestore(HWND window)
{
    SimMinimizeWindow(window);
    SimRestoreWindow(window);
}

const StateCase kStateCases[] = {
    {"minimised", SimMinimizeWindow, "0000 0000", "0000 0744"},
    {"maximised", SimMaximizeWindow, "1024 0749", "0000 0000"},
    {"restored_after_minimised", MinimiseThenRestore, "0492 0373", "0262 0184"},
};

using WindowState = ProgramCases<StateCase>;

TEST_P(WindowState, ShowsTheNewClientSizeAndCorner)
{
    const StateCase& c = GetParam();
    WhileRunning([&] {
        c.change(hMainWnd);
        EXPECT_EQ(ShownFields(hSizeLabel, SizeTemplate), c.size);
        EXPECT_EQ(ShownFields(hPositionLabel, PositionTemplate), c.position);
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowState, testing::ValuesIn(kStateCases),
                         CaseName<StateCase>);

// The position line shows the outer corner from GetWindowRect, whatever
// client position the message carries.
struct MoveCase {
    const char* name;
    int x, y;
    LPARAM carried;
    const char* shown;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "corner", std::to_string(c.x) + ", " + std::to_string(c.y),
              "carried", InHex(c.carried), "shown", c.shown);
}

const MoveCase kMoveCases[] = {
    {"centred", 262, 184, MAKELPARAM(266, 207), "0262 0184"},
    {"other_client_place_carried", 262, 184, MAKELPARAM(1, 2), "0262 0184"},
    {"partly_off_the_screen", -30, -40, MAKELPARAM(-26, -17), "0000 0000"},
    {"far_right", 10050, 20, MAKELPARAM(10054, 43), "9999 0020"},
    {"at_the_origin", 0, 0, 0, "0000 0000"},
};

using MoveMessage = ProgramCases<MoveCase>;

TEST_P(MoveMessage, ShowsTheWindowCorner)
{
    const MoveCase& c = GetParam();
    WhileRunning([&] {
        SimMoveWindow(hMainWnd, c.x, c.y);
        SimClearCalls();
        SimSendMessage(hMainWnd, WM_MOVE, 0, c.carried);
        EXPECT_EQ(ShownFields(hPositionLabel, PositionTemplate), c.shown);
        EXPECT_EQ(CountCalls(CallGetWindowRect), 1);
        EXPECT_EQ(CountCalls(CallSetWindowTextA), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Places, MoveMessage, testing::ValuesIn(kMoveCases), CaseName<MoveCase>);

// A command with the About button's identifier opens the box, whatever its
// notification code or control; any other identifier does nothing.
struct CommandCase {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
    bool opens;
};

void PrintTo(const CommandCase& c, std::ostream* out)
{
    PrintCase(out, c.name, "wParam", InHex(c.wParam), "lParam", InHex(c.lParam), "opens",
              c.opens);
}

const CommandCase kCommandCases[] = {
    {"identifier_alone", AboutButtonId, 0, true},
    {"button_clicked", MAKEWPARAM(AboutButtonId, BN_CLICKED), 0x1234, true},
    {"other_notification", MAKEWPARAM(AboutButtonId, 0xFFFF), 0, true},
    {"notification_1", MAKEWPARAM(AboutButtonId, 1), 0, true},
    {"other_identifier", AboutButtonId + 1, 0, false},
    {"identifier_0", 0, 0, false},
    {"identifier_in_the_wrong_word", MAKEWPARAM(0x0165, AboutButtonId), 0, false},
};

using Command = ProgramCases<CommandCase>;

TEST_P(Command, OpensTheAboutBoxForItsIdentifierOnly)
{
    const CommandCase& c = GetParam();
    WhileRunning([&] {
        EXPECT_EQ(WndProc(hMainWnd, WM_COMMAND, c.wParam, c.lParam), 0);
        EXPECT_EQ(CountCalls(CallMessageBoxA), c.opens ? 1 : 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Identifiers, Command, testing::ValuesIn(kCommandCases),
                         CaseName<CommandCase>);

// Pressing the About button: the button takes the press and sends its
// command; the box opens with no owner and no box open before it, with the
// caption, the text and an information icon; the mouse line is not
// touched.
TEST_F(ProgramTest, AboutButtonOpensTheBox)
{
    WhileRunning([] {
        SimClickButton(hAboutButton);
        MSG message;
        while (CountCalls(CallMessageBoxA) == 0 && GetMessageA(&message, NULL, 0, 0))
            DispatchMessageA(&message);
        EXPECT_EQ(ShownMouseFields(), "         ");
        // The loop's own calls are not what this checks: the box's call alone.
        const SimCall* box = FirstCall(CallMessageBoxA);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->openBoxes, 0);
        EXPECT_EQ(box->window, nullptr);
        EXPECT_STREQ(box->name, Caption);
        EXPECT_STREQ(box->text, AboutText);
        EXPECT_EQ(box->number, AboutBoxFlags);
    });
}

// While a box is open the main window keeps working: the box's loop takes
// the user's mouse, readouts follow, and a second press opens a second box
// inside the first. Each box acts in turns, the box's loop taking what a
// turn made before the next.
int TurnsIn[3];  // by the box's depth
bool UseTheWindowWhileTheBoxIsOpen(int depth)
{
    const int turn = TurnsIn[depth]++;
    if (depth == 2) {
        SimPressLeftButton(63, 91);  // the client point (9, 8) of the moved window
        return false;
    }
    if (turn == 0) {
        SimMoveMouse(321, 223);
        return true;
    }
    if (turn == 1) {
        EXPECT_EQ(ShownMouseFields(), "0321 0223") << "a movement taken by the box's loop";
        SimMoveWindow(hMainWnd, 50, 60);
        EXPECT_EQ(ShownFields(hPositionLabel, PositionTemplate), "0050 0060");
        SimResizeWindow(hMainWnd, 600, 500);
        EXPECT_EQ(ShownFields(hSizeLabel, SizeTemplate), "0592 0473");
        SimPostMessage(hMainWnd, WM_COMMAND, MAKEWPARAM(AboutButtonId, BN_CLICKED), 0);
        return true;
    }
    return false;
}

TEST_F(ProgramTest, ReadoutsFollowWhileAboutBoxesAreOpen)
{
    TurnsIn[1] = TurnsIn[2] = 0;
    SimSetMessageBoxAction(UseTheWindowWhileTheBoxIsOpen);
    WhileRunning([] {
        SimSendMessage(hMainWnd, WM_COMMAND, AboutButtonId, 0);
        EXPECT_EQ(TurnsIn[1], 3);
        EXPECT_EQ(TurnsIn[2], 1);
        EXPECT_EQ(ShownMouseFields(), "0009 0008") << "a press taken by the nested box's loop";
        EXPECT_EQ(CountCalls(CallMessageBoxA), 2);
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
    });
}

}  // namespace

// The window procedure against the running program: which messages it
// handles and which go to the default procedure, and what each readout
// shows after mouse movements and presses, size changes, moves, commands
// and About boxes.
#include "tests/app/program_harness.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

enum { Main = 1, Box };

const char kCaption[] = "Zelvimo Version 1.0";
const char kAboutText[] =
    "       Programm\xE9 par Orvandel, ann\xE9" "e 2002.                 \n"
    "Utilitaire de programmation en C++ pour les coordonn\xE9" "es          \n"
    "\n"
    "                  E-mail:  orvandel@example.org";

std::string Fields(const char* text, int fieldX, int fieldY)
{
    return Field(text, fieldX) + " " + Field(text, fieldY);
}

std::string ShownMouseFields()
{
    return Fields(SimFindWindow(hMouseLabel)->text, MouseFieldX, MouseFieldY);
}

int CallsOf(SimFunction function)
{
    int count = 0;
    for (int i = 0; i < SimCallCount(); ++i)
        count += SimCallAt(i).function == function;
    return count;
}

// Runs the program with the scenario, forgetting what the start-up logged.
void WhileRunning(Scenario scenario)
{
    static Scenario pending;
    pending = scenario;
    RunProgram([] {
        NameWindow(Main, hMainWnd);
        SimClearCalls();
        SimClearDeliveries();
        pending();
    });
    SimClearCalls();
    SimClearDeliveries();
}

// A handled message returns 0 and never reaches the default procedure,
// whatever its parameters; any other goes there unchanged.
TEST_F(ProgramTest, HandledMessagesStayOutOfTheDefaultProcedure)
{
    WhileRunning([] {
        static const struct {
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            bool handled;
        } cases[] = {
            {WM_CREATE, 7, 9, true},
            {WM_MOVE, 0xFFFF, MAKELPARAM(-1, -1), true},
            {WM_SIZE, 2 /* SIZE_MAXIMIZED */, MAKELPARAM(800, 600), true},
            {WM_COMMAND, 0x00010066, 0x1234, true},
            {WM_MOUSEMOVE, 0x0008, MAKELPARAM(3, 4), true},
            {WM_LBUTTONDOWN, 0x0001, MAKELPARAM(5, 6), true},
            {WM_LBUTTONDBLCLK, 0x0001, MAKELPARAM(5, 6), false},
            {0x000F /* WM_PAINT */, 0, 0, false},
            {0x0204 /* WM_RBUTTONDOWN */, 2, MAKELPARAM(8, 9), false},
            {0x0100 /* WM_KEYDOWN */, 'A', 0x001E0001, false},
            {0x0400 /* WM_USER */, 0xABCD, -5, false},
        };
        for (const auto& c : cases) {
            const LRESULT result = WndProc(hMainWnd, c.message, c.wParam, c.lParam);
            EXPECT_EQ(result, 0) << "message " << c.message;
            int defaults = 0;
            for (int i = 0; i < SimCallCount(); ++i) {
                const SimCall& call = SimCallAt(i);
                if (call.function != CallDefWindowProcA)
                    continue;
                ++defaults;
                EXPECT_EQ(call.window, hMainWnd);
                EXPECT_EQ(call.message, c.message);
                EXPECT_EQ(call.wParam, c.wParam);
                EXPECT_EQ(call.lParam, c.lParam);
            }
            EXPECT_EQ(defaults, c.handled ? 0 : 1) << "message " << c.message;
            SimClearCalls();
        }
    });
}

// What the mouse line shows after each step: the cursor's screen place
// after a movement (unless it is where a movement last showed it), the
// press point's client place after a press.
enum Step { Move, Press };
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

const MouseCase kMouseCases[] = {
    {"first movement at the origin refreshes nothing",
     {{Move, 0, 0, "         ", false}, {Move, 1, 0, "0001 0000", true}}},
    {"movement, press, then a movement at the same place",
     {{Move, 600, 400, "0600 0400", true},
      {Press, 12, 345, "0012 0345", true},
      {Move, 600, 400, "0012 0345", false},
      {Move, 601, 400, "0601 0400", true}}},
    {"a straight horizontal stroke refreshes at every new place",
     {{Move, 100, 300, "0100 0300", true},
      {Move, 101, 300, "0101 0300", true},
      {Move, 101, 300, "0101 0300", false},
      {Move, 102, 300, "0102 0300", true}}},
    {"a straight vertical stroke",
     {{Move, 250, 10, "0250 0010", true}, {Move, 250, 11, "0250 0011", true},
      {Move, 250, 12, "0250 0012", true}}},
    {"a press does not change what a movement compares with",
     {{Move, 40, 50, "0040 0050", true},
      {Press, 40, 50, "0040 0050", true},
      {Press, 7, 8, "0007 0008", true},
      {Move, 40, 50, "0007 0008", false}}},
    {"places outside the field saturate",
     {{Move, -5, 20, "0000 0020", true},
      {Move, 12000, -3000, "9999 0000", true},
      {Press, 0xFFFF, 10000, "9999 9999", true}}},
};

TEST_F(ProgramTest, MouseLineFollowsMovementsAndPresses)
{
    for (const MouseCase& c : kMouseCases) {
        SimReset();
        SetUp();
        static const MouseCase* current;
        current = &c;
        WhileRunning([] {
            for (const MouseStep& s : current->steps) {
                if (s.step == Move) {
                    SimSetCursorPos(s.x, s.y);
                    SimPostMessage(hMainWnd, WM_MOUSEMOVE, 0, MAKELPARAM(s.x - 5, s.y - 30));
                } else {
                    SimPostMessage(hMainWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(s.x, s.y));
                }
                // Let the loop deliver it, as the platform would.
                MSG message;
                GetMessageA(&message, NULL, 0, 0);
                DispatchMessageA(&message);
                EXPECT_EQ(ShownMouseFields(), s.shown)
                    << current->name << ", step at " << s.x << "," << s.y;
                EXPECT_EQ(CallsOf(CallSetWindowTextA), s.refreshed ? 1 : 0)
                    << current->name << ", step at " << s.x << "," << s.y;
                SimClearCalls();
            }
        });
    }
}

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
// size line and rebuilds the whole panel, which is how the line is shown.
TEST_F(ProgramTest, SizeMessageRebuildsThePanel)
{
    WhileRunning([] {
        static const struct {
            LPARAM lParam;
            int width, height;
            const char* shown;
        } cases[] = {
            {MAKELPARAM(0, 0), 0, 0, "0000 0000"},            // minimised
            {MAKELPARAM(492, 373), 492, 373, "0492 0373"},    // restored
            {MAKELPARAM(0xFFFF, 20), 65535, 20, "9999 0020"},  // never negative
            {MAKELPARAM(1920, 0x8000), 1920, 32768, "1920 9999"},
        };
        for (const auto& c : cases) {
            const HWND oldSizeLabel = hSizeLabel;
            SimSendMessage(hMainWnd, WM_SIZE, 0, c.lParam);
            EXPECT_EQ(ClientSize.width, c.width);
            EXPECT_EQ(ClientSize.height, c.height);
            EXPECT_EQ(Fields(SimFindWindow(hSizeLabel)->text, SizeFieldX, SizeFieldY), c.shown);
            EXPECT_EQ(SimFindWindow(oldSizeLabel), nullptr) << "the old label is gone";
            EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
            EXPECT_EQ(CallsOf(CallSetWindowTextA), 0) << "no text is set on a resize";
            EXPECT_EQ(CallsOf(CallCreateWindowExA), 7);
            SimClearCalls();
        }
    });
}

// The position line shows the outer corner from GetWindowRect, whatever
// client position the message carries.
TEST_F(ProgramTest, MoveShowsTheWindowCorner)
{
    WhileRunning([] {
        static const struct {
            int x, y;
            LPARAM carried;
            const char* shown;
        } cases[] = {
            {262, 184, MAKELPARAM(266, 207), "0262 0184"},
            {262, 184, MAKELPARAM(1, 2), "0262 0184"},
            {-30, -40, MAKELPARAM(-26, -17), "0000 0000"},
            {10050, 20, MAKELPARAM(10054, 43), "9999 0020"},
            {0, 0, 0, "0000 0000"},
        };
        for (const auto& c : cases) {
            SimMoveWindow(hMainWnd, c.x, c.y);
            SimClearCalls();
            SimSendMessage(hMainWnd, WM_MOVE, 0, c.carried);
            EXPECT_EQ(Fields(SimFindWindow(hPositionLabel)->text, PositionFieldX, PositionFieldY),
                      c.shown)
                << c.x << "," << c.y;
            EXPECT_EQ(CallsOf(CallGetWindowRect), 1);
            EXPECT_EQ(CallsOf(CallSetWindowTextA), 1);
            SimClearCalls();
        }
    });
}

// A command with identifier 101 opens the box, whatever its notification
// code or control; any other identifier does nothing.
TEST_F(ProgramTest, CommandOpensTheAboutBoxForItsIdentifierOnly)
{
    WhileRunning([] {
        static const struct {
            WPARAM wParam;
            LPARAM lParam;
            bool opens;
        } cases[] = {
            {101, 0, true},
            {MAKEWPARAM(101, BN_CLICKED), 0x1234, true},
            {MAKEWPARAM(101, 0xFFFF), 0, true},
            {MAKEWPARAM(101, 1), 0, true},
            {102, 0, false},
            {0, 0, false},
            {MAKEWPARAM(0x0165, 101), 0, false},  // 101 in the wrong word
        };
        for (const auto& c : cases) {
            EXPECT_EQ(WndProc(hMainWnd, WM_COMMAND, c.wParam, c.lParam), 0);
            EXPECT_EQ(CallsOf(CallMessageBoxA), c.opens ? 1 : 0) << std::hex << c.wParam;
            SimClearCalls();
        }
    });
}

// Pressing the About button: the button takes the press, the box opens
// with no owner, and the mouse line is not touched.
const ExpectedCall kAboutBox[] = {
    Call(CallMessageBoxA).Window(NoWindow).Name(kCaption).Text(kAboutText).Number(0x40),
    EndOfCalls,
};

TEST_F(ProgramTest, AboutButtonOpensTheBox)
{
    WhileRunning([] {
        SimClickButton(hAboutButton);
        MSG message;
        while (SimCallCount() == 0 || SimCallAt(SimCallCount() - 1).function != CallMessageBoxA) {
            if (!GetMessageA(&message, NULL, 0, 0))
                break;
            DispatchMessageA(&message);
        }
        EXPECT_EQ(ShownMouseFields(), "         ");
        // The loop's own calls are not what this checks.
        int box = -1;
        for (int i = 0; i < SimCallCount(); ++i)
            if (SimCallAt(i).function == CallMessageBoxA)
                box = i;
        ASSERT_GE(box, 0);
        EXPECT_EQ(SimCallAt(box).openBoxes, 0);
        const SimCall boxCall = SimCallAt(box);
        SimClearCalls();
        EXPECT_STREQ(boxCall.text, kAboutText);
        EXPECT_STREQ(boxCall.name, kCaption);
        EXPECT_EQ(boxCall.number, 0x40);
        EXPECT_EQ(boxCall.window, nullptr);
    });
    EXPECT_EQ(strlen(kAboutText), 7u + 35 + 17 + 1 + 55 + 10 + 1 + 1 + 18 + 7 + 2 + 20);
}

TEST_F(ProgramTest, AboutBoxArguments)
{
    WhileRunning([] {
        SimSendMessage(hMainWnd, WM_COMMAND, ID_APROPOS, 0);
        ok_sequence(kAboutBox, "about box");
    });
}

// While a box is open the main window keeps working: readouts follow, and
// a second press opens a second box inside the first.
int BoxesSeen;
void UseTheWindowWhileTheBoxIsOpen(int depth)
{
    ++BoxesSeen;
    if (depth == 1) {
        SimSetCursorPos(321, 123);
        SimSendMessage(hMainWnd, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(ShownMouseFields(), "0321 0123");
        SimMoveWindow(hMainWnd, 50, 60);
        EXPECT_EQ(Fields(SimFindWindow(hPositionLabel)->text, PositionFieldX, PositionFieldY),
                  "0050 0060");
        SimResizeWindow(hMainWnd, 600, 500);
        EXPECT_EQ(Fields(SimFindWindow(hSizeLabel)->text, SizeFieldX, SizeFieldY), "0592 0473");
        SimPostMessage(hMainWnd, WM_COMMAND, MAKEWPARAM(ID_APROPOS, BN_CLICKED), 0);
    } else {
        SimPostMessage(hMainWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(9, 8));
    }
}

TEST_F(ProgramTest, ReadoutsFollowWhileAboutBoxesAreOpen)
{
    BoxesSeen = 0;
    SimSetMessageBoxAction(UseTheWindowWhileTheBoxIsOpen);
    WhileRunning([] {
        SimSendMessage(hMainWnd, WM_COMMAND, ID_APROPOS, 0);
        EXPECT_EQ(BoxesSeen, 2);
        EXPECT_EQ(ShownMouseFields(), "0009 0008") << "a press inside the nested box's loop";
        EXPECT_EQ(CallsOf(CallMessageBoxA), 2);
        EXPECT_EQ(SimChildren(hMainWnd, nullptr, 0), 7);
    });
}

}  // namespace

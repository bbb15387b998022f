// What a mouse movement costs in platform calls. A movement to a new place
// reads the cursor and sets the mouse label's text; a movement at the place
// a movement last showed reads the cursor and does nothing else: no digit
// is split, no text written, no other platform call made.
#include "tests/app/program_harness.h"

#include <string.h>

namespace {

enum { MouseLabelName = 1 };

struct Step {
    bool press;  // a press of the left button at a client point, else a movement
    int x, y;
};

void Take(const Step& step)
{
    if (step.press) {
        SimSendMessage(hMainWnd, WM_LBUTTONDOWN, 1, MAKELPARAM(step.x, step.y));
        return;
    }
    SimSetCursorPos(step.x, step.y);
    SimSendMessage(hMainWnd, WM_MOUSEMOVE, 0, 0);
}

// A movement at the place last shown: the cursor is read, nothing more.
const ExpectedCall kMovementInPlace[] = {
    Call(CallGetCursorPos),
    EndOfCalls,
};

struct InPlaceCase {
    const char* name;
    Step before[2];
    int steps;
    int x, y;  // where the measured movement finds the cursor
};

void PrintTo(const InPlaceCase& c, std::ostream* out)
{
    std::string before;
    for (int i = 0; i < c.steps; ++i)
        before += std::string(i ? "; " : "") + (c.before[i].press ? "press " : "move ") +
                  std::to_string(c.before[i].x) + "," + std::to_string(c.before[i].y);
    PrintCase(out, c.name, "before", before.empty() ? "nothing" : before, "cursor",
              std::to_string(c.x) + "," + std::to_string(c.y));
}

const InPlaceCase kInPlaceCases[] = {
    {"at_the_place_the_last_movement_showed", {{false, 600, 400}}, 1, 600, 400},
    {"at_the_origin_before_any_movement", {}, 0, 0, 0},
    {"at_the_last_movements_place_after_a_press_elsewhere", {{false, 40, 50}, {true, 7, 8}}, 2,
     40, 50},
    {"beyond_the_readouts_range_shown_before", {{false, -5, 12000}}, 1, -5, 12000},
};

void MeasureMovementInPlace(const InPlaceCase& c)
{
    for (int i = 0; i < c.steps; ++i)
        Take(c.before[i]);
    SimSetCursorPos(c.x, c.y);
    char mouseText[64];
    memcpy(mouseText, MouseText, sizeof mouseText);
    const std::string shown = SimFindWindow(hMouseLabel)->text;
    const DigitCellsRecord untouched = {7, 7, 7, 7, 0.5f};  // no split leaves this
    DigitCells = untouched;
    SimClearCalls();

    // The message's own coordinates and key states play no part.
    EXPECT_EQ(SimSendMessage(hMainWnd, WM_MOUSEMOVE, 0x0001, MAKELPARAM(123, 45)), 0);

    ok_sequence(kMovementInPlace, c.name);
    EXPECT_EQ(memcmp(mouseText, MouseText, sizeof mouseText), 0);
    EXPECT_EQ(SimFindWindow(hMouseLabel)->text, shown);
    EXPECT_EQ(DigitCells.thousands, 7u) << "a digit was split";
    EXPECT_EQ(DigitCells.hundreds, 7u);
    EXPECT_EQ(DigitCells.tens, 7u);
    EXPECT_EQ(DigitCells.units, 7u);
    EXPECT_EQ(DigitCells.scaled, 0.5f);
}

using MovementInPlace = ProgramCases<InPlaceCase>;

TEST_P(MovementInPlace, OnlyReadsTheCursor)
{
    RunProgram([this] { MeasureMovementInPlace(GetParam()); });
}

INSTANTIATE_TEST_SUITE_P(Places, MovementInPlace, testing::ValuesIn(kInPlaceCases),
                         CaseName<InPlaceCase>);

// A movement to a new place, one coordinate changed: the cursor read, the
// label set to the new line.
const std::string kMouseLine601 = LineFor(MouseTemplate, 601, 400);
const ExpectedCall kMovementToNewPlace[] = {
    Call(CallGetCursorPos),
    SetText(MouseLabelName, kMouseLine601.c_str()),
    EndOfCalls,
};

TEST_F(ProgramTest, MovementToANewPlaceReadsTheCursorAndSetsTheLabel)
{
    RunProgram([] {
        NameWindow(MouseLabelName, hMouseLabel);
        Take(Step{false, 600, 400});
        SimSetCursorPos(601, 400);
        SimClearCalls();
        SimSendMessage(hMainWnd, WM_MOUSEMOVE, 0, 0);
        ok_sequence(kMovementToNewPlace, "movement to a new place");
    });
}

}  // namespace

// The scenarios that run on both platforms: the real program started on a
// screen of a given size, then a few steps of a user or of the platform,
// then the window closed. The host runs them against the simulation, the
// Windows side under Wine, and the two records must agree (compare.cpp).
// Adding a scenario is one row of the table below; its name and screen
// size also make the ctest test (tests/scenarios/CMakeLists.txt reads the
// rows, so a row keeps its name and both numbers on its first line).
//
// Every scenario starts with the cursor at the screen's centre, or where
// its first step CursorAtStart puts it, and, after its last step, posts
// WM_CLOSE to the main window. What the user sees (the panel and the main
// window) is recorded before every step and after the last.
// Steps are run one at a time whenever the program's loop, or the loop of
// an open About box, has nothing else to do. The box is no window of the
// simulation: a scenario with a box first takes the cursor off the place
// where the platform puts it, the screen's centre, and its points while a
// box is open are off the box. A row's points lie on its screen.
//
// A row is written for its own screen. Where what it shows does not hang
// on that screen's size, it is marked AnyScreen and runs on whatever screen
// there is (the test kit's, on a user's own Windows): its points then move
// as far as the window, which starts centred, moves. A point on a part of
// the frame whose size is the platform's (a caption button, the caption's
// rows, how far a corner reaches) is given from that part instead, each
// way, so that it lands on the same part wherever the frames differ.
#pragma once

#include "platform/sim/measures.h"
#include "tests/support/program_texts.h"

#include <string.h>

enum StepKind {
    EndOfSteps,
    SizeBySetWindowPos,  // SetWindowPos to the outer size a x b, not moving
    PlaceBySetWindowPos, // SetWindowPos to the screen point a, b, not resizing
    MoveWindowTo,        // MoveWindow to a, b with the outer size c x d
    Minimise,            // ShowWindow: SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE
    Maximise,
    Restore,
    MouseTo,             // the user's mouse to the screen point a, b
    LeftPressAt,         // the left button pressed and released at the screen point a, b
    AboutButton,         // the About button pressed and released
    CloseBox,            // the newest About box closed with OK
    SendCommand,         // WM_COMMAND with the identifier a, sent to the main window
    CursorAtStart,       // first step only: the cursor at the screen point a, b at the start
};

// Where a step's point is given from, each way: the row's screen, or a
// line of the main window where the step runs, at the platform's numbers
// (the record's head states them). The outer rectangle's sides are its
// first column and row, and the first beyond it on the right and below.
enum FrameMark {
    FromScreen,
    WindowLeft,         // x
    WindowRight,        // x
    WindowTop,          // y
    WindowBottom,       // y
    IconMiddle,         // x: the middle of the caption's icon, of each of its buttons
    MinimiseMiddle,
    MaximiseMiddle,
    CloseMiddle,
    CaptionMiddle,      // y: the caption's middle row
    ClientTop,          // y: the client area's first row
    LeftCornerReach,    // x: the first column past the left corners, along the top and bottom
    RightCornerReach,   // x: the first column of the right corners
    TopCornerReach,     // y: the first row past the top corners, along the sides
    BottomCornerReach,  // y: the first row of the bottom corners
};

struct Step {
    StepKind kind;
    int a = 0, b = 0, c = 0, d = 0;
    FrameMark fromX = FromScreen, fromY = FromScreen;  // the point a, b's
};

// The mouse dx, dy from the window's lines x and y.
constexpr Step MouseFrom(FrameMark x, int dx, FrameMark y, int dy)
{
    return Step{MouseTo, dx, dy, 0, 0, x, y};
}

enum { MaxSteps = 8 };

enum ScreenNeed { ItsOwnScreen, AnyScreen };

struct Scenario {
    const char* name;
    int screenWidth, screenHeight;
    Step steps[MaxSteps];  // up to the first EndOfSteps
    ScreenNeed need = ItsOwnScreen;
};

const Scenario Scenarios[] = {
    {"start_1024x768", 1024, 768, {}},
    {"start_800x600", 800, 600, {}},
    {"start_480x360", 480, 360, {}},
    {"start_320x200", 320, 200, {}},
    {"start_under_the_cursor_on_the_caption", 1024, 768, {{CursorAtStart, 512, 194}}, AnyScreen},
    {"resize_by_set_window_pos", 1024, 768,
     {{SizeBySetWindowPos, 600, 450}, {SizeBySetWindowPos, 301, 250}}, AnyScreen},
    {"resize_below_the_smallest_tracking_size", 1024, 768, {{SizeBySetWindowPos, 50, 10}},
     AnyScreen},
    {"resize_beyond_the_screen", 800, 600, {{SizeBySetWindowPos, 1000, 900}}},
    {"move_and_resize_by_move_window", 1024, 768, {{MoveWindowTo, 100, 50, 520, 420}}, AnyScreen},
    {"move_partly_off_the_screen", 1024, 768,
     {{PlaceBySetWindowPos, -200, -100}, {PlaceBySetWindowPos, 900, 700}}},
    {"minimise_and_restore", 1024, 768, {{Minimise}, {Restore}}, AnyScreen},
    {"maximise_and_restore", 800, 600, {{Maximise}, {Restore}}},
    {"minimise_maximise_restore", 1024, 768, {{Minimise}, {Maximise}, {Restore}}, AnyScreen},
    {"mouse_over_the_client_area", 1024, 768, {{MouseTo, 300, 220}, {MouseTo, 700, 500}},
     AnyScreen},
    // The left edge, the caption, its icon, the bottom-right corner, the
    // caption's last row, which is no part, and the client area.
    {"mouse_over_the_frame_and_caption", 1024, 768,
     {{MouseTo, 263, 400}, MouseFrom(FromScreen, 500, CaptionMiddle, 0),
      MouseFrom(IconMiddle, 0, CaptionMiddle, 0), {MouseTo, 761, 583},
      MouseFrom(FromScreen, 500, ClientTop, -1), {MouseTo, 600, 450}}, AnyScreen},
    {"left_press_in_the_client_area", 1024, 768, {{LeftPressAt, 286, 507}}, AnyScreen},
    // The caption's icon, its minimise, maximise and close buttons.
    {"mouse_over_the_caption_buttons", 1024, 768,
     {MouseFrom(IconMiddle, 0, CaptionMiddle, 0), MouseFrom(MinimiseMiddle, 0, CaptionMiddle, 0),
      MouseFrom(MaximiseMiddle, 0, CaptionMiddle, 0), MouseFrom(CloseMiddle, 0, CaptionMiddle, 0)},
     AnyScreen},
    // Each edge and corner of the frame, clockwise from the top-left corner.
    {"mouse_over_the_frame_edges_and_corners", 1024, 768,
     {{MouseTo, 263, 185}, {MouseTo, 500, 185}, {MouseTo, 760, 185}, {MouseTo, 760, 400},
      {MouseTo, 760, 582}, {MouseTo, 500, 582}, {MouseTo, 263, 582}, {MouseTo, 263, 400}},
     AnyScreen},
    // Along each edge from a corner: where the corner ends and the edge begins.
    {"mouse_where_the_corners_reach_along_the_edges", 1024, 768,
     {MouseFrom(LeftCornerReach, -1, WindowTop, 1), MouseFrom(LeftCornerReach, 0, WindowTop, 1),
      MouseFrom(WindowRight, -2, TopCornerReach, -1), MouseFrom(WindowRight, -2, TopCornerReach, 0),
      MouseFrom(RightCornerReach, 0, WindowBottom, -2),
      MouseFrom(RightCornerReach, -1, WindowBottom, -2),
      MouseFrom(WindowLeft, 1, BottomCornerReach, -1), MouseFrom(WindowLeft, 1, BottomCornerReach, 0)},
     AnyScreen},
    // Maximised to the end, the mouse on its minimise, maximise and close
    // buttons at the screen's top, then in the client area.
    {"end_maximised", 800, 600,
     {{Maximise}, MouseFrom(MinimiseMiddle, 0, CaptionMiddle, 0),
      MouseFrom(MaximiseMiddle, 0, CaptionMiddle, 0), MouseFrom(CloseMiddle, 0, CaptionMiddle, 0),
      {MouseTo, 400, 300}}},
    {"about_box", 1024, 768,
     {{MouseTo, 300, 220}, {AboutButton}, {MouseTo, 320, 240}, {CloseBox}}, AnyScreen},
    {"about_box_within_another", 1024, 768,
     {{MouseTo, 300, 220}, {AboutButton}, {AboutButton}, {MouseTo, 330, 230}, {CloseBox},
      {MouseTo, 340, 235}, {CloseBox}}, AnyScreen},
    {"command_101_and_another", 1024, 768,
     {{MouseTo, 300, 220}, {SendCommand, 101}, {LeftPressAt, 280, 250}, {CloseBox},
      {SendCommand, 102}}, AnyScreen},
};

const int ScenarioCount = sizeof Scenarios / sizeof Scenarios[0];

struct ScreenExtent {
    int width, height;
};

// The screen the row runs on, given the one there is.
inline ScreenExtent RunsOn(const Scenario& s, ScreenExtent there)
{
    return s.need == AnyScreen ? there : ScreenExtent{s.screenWidth, s.screenHeight};
}

// Where the program centres its window along one side of a screen.
inline int CentredAt(int screenSide, int windowSide)
{
    return (screenSide - windowSide) / 2;
}

// The row's step at that index as it runs on that screen: its points from
// the screen move as far as the centred window does.
inline Step StepOn(const Scenario& s, int index, ScreenExtent screen)
{
    Step step = s.steps[index];
    switch (step.kind) {
    case PlaceBySetWindowPos:
    case MoveWindowTo:
    case MouseTo:
    case LeftPressAt:
    case CursorAtStart:
        if (step.fromX == FromScreen)
            step.a += CentredAt(screen.width, MainWidth) - CentredAt(s.screenWidth, MainWidth);
        if (step.fromY == FromScreen)
            step.b += CentredAt(screen.height, MainHeight) - CentredAt(s.screenHeight, MainHeight);
        break;
    default:
        break;
    }
    return step;
}

// Where a line of the main window lies on the screen, its outer rectangle
// there and the platform's numbers given (sim::HitTestCode's parts).
inline int FrameMarkAt(FrameMark mark, const SimMeasures& m, const RECT& outer)
{
    const int innerRight = outer.right - m.frame;
    // A caption button's middle column, after those to its right.
    auto buttonMiddle = [&](int toItsRight, int width) {
        return innerRight - toItsRight - (width + 1) / 2;
    };
    switch (mark) {
    case FromScreen:
        return 0;
    case WindowLeft:
        return outer.left;
    case WindowRight:
        return outer.right;
    case WindowTop:
        return outer.top;
    case WindowBottom:
        return outer.bottom;
    case IconMiddle:
        return outer.left + m.frame + m.iconWidth / 2;
    case MinimiseMiddle:
        return buttonMiddle(m.closeWidth + m.maximiseWidth, m.minimiseWidth);
    case MaximiseMiddle:
        return buttonMiddle(m.closeWidth, m.maximiseWidth);
    case CloseMiddle:
        return buttonMiddle(0, m.closeWidth);
    case CaptionMiddle:
        return outer.top + m.frame + m.caption / 2;
    case ClientTop:
        return outer.top + m.frame + m.caption;
    case LeftCornerReach:
        return outer.left + m.cornerAlongEnds;
    case RightCornerReach:
        return outer.right - m.cornerAlongEnds;
    case TopCornerReach:
        return outer.top + m.cornerAlongSides;
    case BottomCornerReach:
        return outer.bottom - m.cornerAlongSides;
    }
    return 0;
}

// The step with its point from the window's lines placed on the screen,
// where the window is now.
inline Step PlacedOnFrame(Step step, const SimMeasures& m, const RECT& outer)
{
    step.a += FrameMarkAt(step.fromX, m, outer);
    step.b += FrameMarkAt(step.fromY, m, outer);
    return step;
}

// Where the cursor is when the scenario's program starts.
inline void StartingCursor(const Scenario& s, ScreenExtent screen, int& x, int& y)
{
    const Step first = StepOn(s, 0, screen);
    const bool given = first.kind == CursorAtStart;
    x = given ? first.a : screen.width / 2;
    y = given ? first.b : screen.height / 2;
}

// Whether the scenario has a step at that index: its steps end at the
// first EndOfSteps or with the row.
inline bool HasStep(const Scenario& s, int index)
{
    return index < MaxSteps && s.steps[index].kind != EndOfSteps;
}

// Whether a step of the row gives its point from the window's lines.
inline bool GivenFromTheFrame(const Scenario& s)
{
    for (int i = 0; HasStep(s, i); ++i)
        if (s.steps[i].fromX != FromScreen || s.steps[i].fromY != FromScreen)
            return true;
    return false;
}

// The row of that name, null if none.
inline const Scenario* FindScenario(const char* name)
{
    for (const Scenario& s : Scenarios) {
        if (strcmp(s.name, name) == 0)
            return &s;
    }
    return nullptr;
}

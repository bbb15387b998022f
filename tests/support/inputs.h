// Every input that the main window's procedure handles itself, and what
// each does to the readouts and to the panel, as every test expects it:
// such an input gives 0 and never reaches the default procedure; any other
// goes there unchanged and its answer comes back. A keyboard message is an
// input for one key (its wParam) only; any other message whatever its
// parameters. The tests' own statement, never read back from the program:
// an input handled and not listed, or listed and not handled, fails the
// in-process sweep of every message number and every key; one listed and
// judged by no row of a layer fails that layer's "inputs:" case.
//
// Adding a handled input is a line here; what it does is one of the
// effects below, which every judge of the readouts (the random run
// among them) knows.
#pragma once

#include <windows.h>

// What a handled input does; nothing else changes.
enum InputEffect : unsigned {
    // The mouse line: the cursor's screen place, as GetCursorPos answers
    // it, unless a movement showed that same place last.
    MouseLineCursor = 1,
    // The mouse line: lParam's two words as unsigned numbers, a press
    // point's client place; what a movement compares with stays.
    MouseLinePress = 2,
    // The size line: lParam's two words as unsigned numbers.
    SizeLineWords = 4,
    // The position line: the window's outer corner, as the platform has it.
    PositionLineCorner = 8,
    // The panel's controls destroyed and made anew around the client area
    // of the last size line.
    PanelRebuilt = 16,
    // With the About button's identifier in LOWORD(wParam): the About box,
    // in a loop of its own until it is closed.
    AboutBox = 32,
    // The resolution line, from the screen's size, unless it is built.
    ResolutionLineOnce = 64,
    // The quit posted with 0: the program's loop ends.
    QuitPosted = 128,
};

// A keyboard's message for this input names its key; for another message
// the key plays no part.
constexpr WPARAM NoKey = 0;

struct HandledInput {
    UINT message;
    WPARAM key;
    unsigned effects;
    // The words with which README.md and docs/README.txt tell users what
    // it does, as they stand there but for line breaks and emphasis:
    // inputs_in_the_guide finds them in both.
    const char* guide;
};

constexpr HandledInput HandledInputs[] = {
    {WM_CREATE, NoKey, ResolutionLineOnce, "the resolution of the screen"},
    {WM_DESTROY, NoKey, QuitPosted, "Closing the window ends the program"},
    {WM_MOVE, NoKey, PositionLineCorner, "Resize or move the window and the readouts follow"},
    {WM_SIZE, NoKey, SizeLineWords | PanelRebuilt,
     "Resize or move the window and the readouts follow"},
    {WM_COMMAND, NoKey, AboutBox, "button opens the About box"},
    {WM_MOUSEMOVE, NoKey, MouseLineCursor, "screen coordinates while the mouse moves"},
    {WM_LBUTTONDOWN, NoKey, MouseLinePress,
     "client coordinates of the point where the left button was pressed"},
};
constexpr int HandledCount = sizeof HandledInputs / sizeof HandledInputs[0];

// The keyboard's messages: each a handled input for the keys listed with
// it only. The panel has no keyboard access by design, so every other key
// goes through the loop's translation to the default procedure, which
// opens the window menu on Alt+Space and closes the window on Alt+F4.
constexpr UINT KeyMessages[] = {
    WM_KEYDOWN,    WM_KEYUP,    WM_CHAR,    WM_DEADCHAR,
    WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSDEADCHAR,
};

constexpr bool IsKeyMessage(UINT message)
{
    for (UINT key : KeyMessages) {
        if (key == message)
            return true;
    }
    return false;
}

// The button messages of the mouse, which a user gives with a button.
constexpr bool IsButtonMessage(UINT message)
{
    return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

// The table's entry for a message with that wParam; null for one that
// goes to the default procedure.
constexpr const HandledInput* InputOf(UINT message, WPARAM wParam)
{
    for (const HandledInput& input : HandledInputs) {
        if (input.message == message && (!IsKeyMessage(message) || input.key == wParam))
            return &input;
    }
    return nullptr;
}

constexpr bool IsHandled(UINT message, WPARAM wParam)
{
    return InputOf(message, wParam) != nullptr;
}

constexpr bool Does(UINT message, WPARAM wParam, InputEffect effect)
{
    return IsHandled(message, wParam) && (InputOf(message, wParam)->effects & effect) != 0;
}

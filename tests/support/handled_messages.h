// The messages that the main window's procedure handles itself, as every
// test that judges "handled" expects them: such a message gives 0 and never
// reaches the default procedure; any other goes there unchanged and its
// answer comes back. The tests' own statement, never read back from the
// program: a message added to the procedure and not here, or listed here and
// not handled, fails the dispatch test's sweep of every message number.
#pragma once

#include <windows.h>

constexpr UINT HandledMessages[] = {
    WM_CREATE, WM_DESTROY, WM_MOVE, WM_SIZE, WM_COMMAND, WM_MOUSEMOVE, WM_LBUTTONDOWN,
};
constexpr int HandledCount = sizeof HandledMessages / sizeof HandledMessages[0];

// The keyboard's messages, none of them handled: the panel has no keyboard
// access by design. Every key goes through the loop's translation to the
// default procedure, which opens the window menu on Alt+Space and closes
// the window on Alt+F4; the key cases judge that path.
constexpr UINT KeyMessages[] = {
    WM_KEYDOWN,    WM_KEYUP,    WM_CHAR,    WM_DEADCHAR,
    WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSDEADCHAR,
};

constexpr bool AnyKeyHandled()
{
    for (UINT key : KeyMessages) {
        for (UINT handled : HandledMessages) {
            if (handled == key)
                return true;
        }
    }
    return false;
}
static_assert(!AnyKeyHandled(), "a keyboard message listed as handled: the program handles no key");

inline bool IsHandled(UINT message)
{
    for (UINT handled : HandledMessages) {
        if (handled == message)
            return true;
    }
    return false;
}

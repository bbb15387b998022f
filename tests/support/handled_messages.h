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

inline bool IsHandled(UINT message)
{
    for (UINT handled : HandledMessages) {
        if (handled == message)
            return true;
    }
    return false;
}

// The program waiting: once it has answered everything, nothing comes to
// its thread's queue of its own doing (no timer, no message posted to
// itself, no paint that never ends) until something happens to it. The
// processor time of the waiting program is judged from outside, end to
// end and in the soak.
#include "inproc.h"

namespace {

// How long the queue must stay quiet: a timer of the program's with a
// shorter period than this, or anything that it posts to itself, wakes it.
const DWORD QuietMs = 500;
// How long the program may take to answer what is there before.
const DWORD AnsweredMs = 2000;

// The program's windows: the main window and its controls, or none, as a
// timer of the thread's has.
bool Programs(HWND window)
{
    return window == NULL || window == MainWindow() || GetParent(window) == MainWindow();
}

// The mouse's and the keyboard's messages, which the input queue brings.
bool IsInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_INPUT ||
           message == WM_MOUSELEAVE || message == WM_MOUSEHOVER;
}

void NothingComes(Run& run)
{
    Findings& f = run.verdict;
    PumpUntil([] { return false; }, AnsweredMs);
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < QuietMs; waited = GetTickCount() - start) {
        // Input is not the program's doing: the user's, or the
        // platform's, as the movement it sends when a window appears
        // under a still cursor. What is still there counts as well as
        // what comes.
        if (MsgWaitForMultipleObjectsEx(0, NULL, QuietMs - waited,
                                        QS_TIMER | QS_POSTMESSAGE | QS_PAINT,
                                        MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
            return;
        MSG m;
        if (!PeekMessageA(&m, NULL, 0, 0, PM_REMOVE))
            continue;
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            f.Fail("the program quit while nothing happened");
            return;
        }
        DispatchMessageA(&m);
        // What the platform posts to its own windows of the thread (an
        // input method's) is taken on; so is a paint of the platform's
        // exposing a window (Wine 10's display driver may expose it late),
        // once the window is painted: a paint that leaves it unpainted
        // comes again and again.
        const bool painted = m.message == WM_PAINT && !GetUpdateRect(m.hwnd, NULL, FALSE);
        if (Programs(m.hwnd) && !painted && !IsInput(m.message)) {
            f.Fail("after " + std::to_string(GetTickCount() - start) +
                   " ms of waiting, the queue got " + MessageName(m.message) +
                   (m.hwnd ? " for the program's window" : " for the thread"));
            return;
        }
    }
}

}  // namespace

const std::vector<Row> IdleRows = {
    Named("idle: once all is answered, nothing comes to the queue while nothing happens",
         {Judges(NothingComes), CloseWindow()}),
};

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

void NothingComes(Run& run)
{
    Findings& f = run.verdict;
    PumpUntil([] { return false; }, AnsweredMs);
    // Input is the user's, not the program's doing.
    const DWORD woke = MsgWaitForMultipleObjects(0, NULL, FALSE, QuietMs,
                                                 QS_TIMER | QS_POSTMESSAGE | QS_PAINT);
    if (woke == WAIT_TIMEOUT)
        return;
    MSG m = {};
    PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE);
    f.Fail("within " + std::to_string(QuietMs) + " ms of waiting, the queue got " +
           MessageName(m.message) + (m.hwnd == MainWindow() ? " for the main window" : ""));
}

const Step Waiting[] = {LOOK(NothingComes), {Close}, Done};

const Row IdleRows[] = {
    {"idle: once all is answered, nothing comes to the queue while nothing happens", 0, 0, AsIs,
     Waiting, 0, nullptr},
};

}  // namespace

void IdleCases(const Prefixes& prefix)
{
    RunTable(IdleRows, __FILE__, prefix);
}

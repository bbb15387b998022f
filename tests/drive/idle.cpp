#include "idle.h"

#include "verdict.h"

#include <stdio.h>

static double Ms(const FILETIME& t)
{
    return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

// User and kernel time together, in milliseconds: of the process, and of
// the thread that runs its message loop, its first. Both are judged: Wine
// 8 answers GetProcessTimes for another process with the caller's own
// times, which stay near zero whatever the program does, but reads any
// thread's times from the system, as Windows reads both.
struct Taken {
    double process, loopThread;
};

static Taken ProcessorTaken(const Program& program)
{
    FILETIME created, ended, kernel = {}, user = {};
    Taken taken = {-1, -1};
    if (GetProcessTimes(program.process.hProcess, &created, &ended, &kernel, &user))
        taken.process = Ms(kernel) + Ms(user);
    if (GetThreadTimes(program.process.hThread, &created, &ended, &kernel, &user))
        taken.loopThread = Ms(kernel) + Ms(user);
    return taken;
}

static void ExpectWithin(Case& c, const std::string& what, double before, double after)
{
    c.Expect(before >= 0 && after >= 0 && after - before <= IdleProcessorBoundMs, what,
             "at most " + std::to_string(IdleProcessorBoundMs) + " ms",
             before < 0 || after < 0 ? std::string("unreadable")
                                     : std::to_string(long(after - before)) + " ms");
}

void CheckIdleProcessor(const Program& program)
{
    static_assert(IdleWindowMs == 1000 && IdleProcessorBoundMs == 50, "the case's name says them");
    Case c("idle: over 1000 ms with nothing to do, the program takes at most 50 ms of processor time");
    // Idle first: every message answered, the program waiting for input.
    c.Expect(WaitForInputIdle(program.process.hProcess, ResultDeadlineMs) == 0, "waiting for input",
             "within " + std::to_string(ResultDeadlineMs) + " ms", "not");
    const Taken before = ProcessorTaken(program);
    // The second is measured by the program's own end, which must not come.
    const bool ended = WaitForSingleObject(program.process.hProcess, IdleWindowMs) == WAIT_OBJECT_0;
    const Taken after = ProcessorTaken(program);
    c.Expect(!ended, "the program", "still running", "ended");
    ExpectWithin(c, "processor time of the process", before.process, after.process);
    ExpectWithin(c, "processor time of its loop's thread", before.loopThread, after.loopThread);
    printf("      idle: in %d ms, %.1f ms of processor time for the process, "
           "%.1f ms for its loop's thread\n",
           int(IdleWindowMs), after.process - before.process, after.loopThread - before.loopThread);
}

// The host cost of one handled message through WndProc, with the simulated
// platform behind it, measured inside the running program: a movement to a
// new place, a movement at the place last shown, and a resize, which
// rebuilds the whole panel.
//
//   window_proc_bench [Google Benchmark options]   the median time per call
//   window_proc_bench --platform-calls             each case's platform calls
//   window_proc_bench --repeat=CASE:N              N calls, for callgrind to
//                                                  count inside RepeatCase
#include "tests/app/program_harness.h"

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Every call of a case finds what it measures: two places and two sizes
// taken in turn make every movement and every resize a new one.
int Turn;

void MovementToNewPlace()
{
    Turn ^= 1;
    SimSetCursorPos(600 + Turn, 400);
    WndProc(hMainWnd, WM_MOUSEMOVE, 0, 0);
}

void MovementInPlace()
{
    WndProc(hMainWnd, WM_MOUSEMOVE, 0, 0);
}

void Resize()
{
    Turn ^= 1;
    WndProc(hMainWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(492 + Turn, 373));
}

struct Case {
    const char* name;
    void (*handle)();
};

const Case Cases[] = {
    {"movement_to_new_place", MovementToNewPlace},
    {"movement_in_place", MovementInPlace},
    {"resize", Resize},
};

const Case* FindCase(const char* name, size_t length)
{
    for (const Case& c : Cases) {
        if (strlen(c.name) == length && strncmp(c.name, name, length) == 0)
            return &c;
    }
    return nullptr;
}

// Once before measuring, so that the in-place movement finds its place
// already shown.
void Prepare()
{
    SimSetCursorPos(600, 400);
    WndProc(hMainWnd, WM_MOUSEMOVE, 0, 0);
}

void Measure(benchmark::State& state, const Case* c)
{
    Prepare();
    for (auto _ : state)
        c->handle();
}

void RunBenchmarks()
{
    for (const Case& c : Cases)
        benchmark::RegisterBenchmark(c.name, Measure, &c);
    benchmark::RunSpecifiedBenchmarks();
}

// How many calls of each platform function the log holds, as "2 Name, ...".
void PrintCallCounts()
{
    const char* separator = "";
    for (int f = NoCall + 1; f < SimFunctionCount; ++f) {
        int count = 0;
        for (int i = 0; i < SimCallCount(); ++i)
            count += SimCallAt(i).function == f;
        if (count > 0)
            printf("%s%d %s", separator, count, SimFunctionName(static_cast<SimFunction>(f)));
        separator = count > 0 ? ", " : separator;
    }
}

// One line per case: its name, a colon, the platform calls of one call.
void PrintPlatformCalls()
{
    for (const Case& c : Cases) {
        Prepare();
        c.handle();
        SimClearCalls();
        c.handle();
        printf("%s:", c.name);
        PrintCallCounts();
        printf("\n");
    }
    SimClearCalls();
}

const Case* Repeated;
long Repeats;

// What callgrind counts: nothing but the calls of the case.
__attribute__((noinline)) void RepeatCase(const Case* c, long times)
{
    for (long i = 0; i < times; ++i)
        c->handle();
}

void RunRepeats()
{
    Prepare();
    RepeatCase(Repeated, Repeats);
}

// CASE:N into Repeated and Repeats; false if it names no case.
bool ReadRepeat(const char* argument)
{
    const char* colon = strchr(argument, ':');
    if (colon == nullptr)
        return false;
    Repeated = FindCase(argument, static_cast<size_t>(colon - argument));
    Repeats = atol(colon + 1);
    return Repeated != nullptr && Repeats > 0;
}

const char RepeatOption[] = "--repeat=";

}  // namespace

int main(int argc, char** argv)
{
    SimReset();
    ResetProgram();
    if (argc == 2 && strcmp(argv[1], "--platform-calls") == 0)
        return RunProgram(PrintPlatformCalls);
    if (argc == 2 && strncmp(argv[1], RepeatOption, sizeof RepeatOption - 1) == 0) {
        if (!ReadRepeat(argv[1] + sizeof RepeatOption - 1)) {
            fprintf(stderr, "%s: --repeat=CASE:N, with a case of --platform-calls\n", argv[0]);
            return 2;
        }
        return RunProgram(RunRepeats);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const int result = RunProgram(RunBenchmarks);
    benchmark::Shutdown();
    return result;
}

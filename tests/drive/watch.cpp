/*
 * Lists a process's windows and measures its memory from outside. Both window lists come from one
 * callback, Collect, which fills a Collection on the caller's stack while the enumeration runs.
 * The settled memory figure is found by repeated readings, timed with the performance counter.
 */
#include "watch.h"

#include <psapi.h>

// The classes of the windows that the platform gives each GUI thread for
// input methods, which no program makes: Windows' own and its text
// services', and Wine's since Wine 10.
static const char* const SystemWindowClasses[] = {"IME", "MSCTFIME UI", "Wine IME"};

static bool SystemWindow(HWND window)
{
    const std::string name = ClassName(window);
    for (const char* systemClass : SystemWindowClasses)
        if (lstrcmpiA(name.c_str(), systemClass) == 0)
            return true;
    return false;
}

namespace {
struct Collection {
    DWORD processId;  // 0: every window handed over
    std::vector<HWND> windows;
};
}  // namespace

// Process 0 skips both filters, so Descendants keeps input-method windows that ProcessWindows
// leaves out. Returning TRUE keeps the enumeration going.
static BOOL CALLBACK Collect(HWND window, LPARAM context)
{
    Collection& collection = *reinterpret_cast<Collection*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (collection.processId == 0 || (owner == collection.processId && !SystemWindow(window)))
        collection.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> ProcessWindows(DWORD processId)
{
    Collection collection = {processId, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

std::vector<HWND> Descendants(HWND parent)
{
    Collection collection = {0, {}};
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

Memory MemoryOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return Memory{0, 0};
    return Memory{counters.WorkingSetSize, counters.PagefileUsage};
}

// Each change in either figure restarts the quiet period: with settledMs 500, a change seen at 300
// ms delays the result to about 800 ms. Polling gives up after ten such periods, here 5000 ms, and
// the latest reading is returned even if it never settled.
Memory SettledMemoryOf(HANDLE process, double settledMs)
{
    WaitForInputIdle(process, ResultDeadlineMs);
    Memory now = MemoryOf(process);
    double since = Milliseconds();
    PollFor(
        [&] {
            const Memory next = MemoryOf(process);
            if (next.workingSet != now.workingSet || next.privateBytes != now.privateBytes) {
                now = next;
                since = Milliseconds();
            }
            return Milliseconds() - since >= settledMs;
        },
        10 * settledMs);
    return now;
}

double Milliseconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Converted to double before multiplying, so the product cannot overflow 64 bits. The
    // counter's zero point is arbitrary, so only differences between two calls mean anything.
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

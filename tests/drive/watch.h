// Watching the running program from outside over a long run or many
// starts: what it holds (working set, windows) and how fast it answers.
// Shared by the soak and the Wine benchmark.
#pragma once

#include "readouts.h"

#include <string>
#include <vector>

// Every top-level window of the process, hidden ones included, less the
// input-method windows that the platform gives each GUI thread (Windows'
// and Wine's, in one list in watch.cpp).
std::vector<HWND> ProcessWindows(DWORD processId);

// All windows below parent, at any depth.
std::vector<HWND> Descendants(HWND parent);

// What the process holds, in bytes, zero where it cannot be read: its
// working set, and its private memory (under Wine, the resident pages that
// belong to no file and no shared segment).
struct Memory {
    SIZE_T workingSet;
    SIZE_T privateBytes;
};
Memory MemoryOf(HANDLE process);

// What the process holds once it waits for input and the figures have not
// changed for settledMs.
Memory SettledMemoryOf(HANDLE process, double settledMs);

// A steady clock in milliseconds, finer than the tick count.
double Milliseconds();

// Polls about every millisecond until ready() holds or the deadline
// passes, for waits that are themselves measured; says whether it held.
template <class Ready>
bool PollFor(Ready ready, double deadlineMs)
{
    for (const double end = Milliseconds() + deadlineMs; !ready();) {
        if (Milliseconds() > end)
            return ready();
        Sleep(1);
    }
    return true;
}

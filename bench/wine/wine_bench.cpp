// The benchmark of the real program against the least program with the same
// window, both started and driven from outside in one run, alternated over
// several rounds: start-up to a complete panel, working set after start-up,
// file size, a mouse movement to the updated mouse line, and a resize to
// the panel placed for the new size. It writes a Markdown report of medians
// and ratios; it does not pass or fail on time.
//
//   wine_bench.exe zelvimo.exe minimal_window.exe report.md
#include "watch.h"

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Start-ups under Wine vary by a quarter from one to the next with the
// machine's load; alternated over fifteen rounds, both programs' medians
// see the same load.
const int Rounds = 15;
const int MovementsPerRound = 10;
const int ResizesPerRound = 6;

// A movement whose line does not show within this long is lost: under Wine
// the cursor can step back before the program reads it (see MoveMouse).
const double MovementDeadlineMs = 300;
const double SettledMs = 500;  // the working set, as in the soak

// The start-up goals leave this much to the program over the least one; the
// file may also hold the program's resources.
const double GoalRatio = 1.05;

struct Subject {
    std::string exe;
    const char* className;
    bool readouts;
};

// What the rounds measured of one program.
struct Figures {
    std::vector<double> shownMs, startMs, panelMs, workingSetKb, movementMs, cursorMs, resizeMs;
    int lostMovements = 0;
    int failedRuns = 0;  // a start, resize or close that went wrong
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

HWND FindMainWindow(const Program& program, const char* className)
{
    const std::vector<HWND> windows = TopLevelWindows(program.process.dwProcessId, className);
    return windows.empty() ? NULL : windows.front();
}

// From the process's creation to its main window on the screen, and on to
// its seven controls there.
bool Start(const Subject& subject, Program& program, Figures& figures)
{
    const double start = Milliseconds();
    if (!StartProgram(WindowsPath(subject.exe).c_str(), "", SW_SHOWNORMAL, program))
        return false;
    double shownMs = -1;
    const bool complete = PollFor(
        [&] {
            program.window = FindMainWindow(program, subject.className);
            if (program.window && shownMs < 0)
                shownMs = Milliseconds() - start;
            return program.window && PanelComplete(program.window);
        },
        ResultDeadlineMs);
    if (complete) {
        figures.startMs.push_back(Milliseconds() - start);
        figures.shownMs.push_back(shownMs);
        figures.panelMs.push_back(figures.startMs.back() - shownMs);
    }
    return complete;
}

bool CursorAt(POINT spot)
{
    POINT cursor;
    return GetCursorPos(&cursor) && cursor.x == spot.x && cursor.y == spot.y;
}

std::string MouseLineShown(HWND window)
{
    const std::vector<HWND> children = ChildWindows(window);
    return children.size() > MouseLabel ? WindowText(children[MouseLabel]) : std::string();
}

// Movements over the background left of the panel, each to a new place:
// the time until the cursor is there, which is the system's part, and for
// the program with readouts until its mouse line shows the place.
void Movements(const Subject& subject, const Program& program, Figures& figures)
{
    const RECT client = ClientRectOnScreen(program.window);
    for (int i = 0; i < MovementsPerRound; ++i) {
        const POINT spot = {client.left + 6 + 4 * i, client.top + 6 + 2 * i};
        const std::string line = MouseLine(spot);
        double cursorMs = -1;
        const double start = Milliseconds();
        SendMove(spot);
        const bool shown = PollFor(
            [&] {
                if (cursorMs < 0 && CursorAt(spot))
                    cursorMs = Milliseconds() - start;
                return cursorMs >= 0 &&
                       (!subject.readouts || MouseLineShown(program.window) == line);
            },
            MovementDeadlineMs);
        if (cursorMs >= 0)
            figures.cursorMs.push_back(cursorMs);
        if (!subject.readouts)
            WaitForInputIdle(program.process.hProcess, ResultDeadlineMs);
        else if (shown)
            figures.movementMs.push_back(Milliseconds() - start);
        else
            ++figures.lostMovements;
    }
}

// The panel placed for the present client size: for the program with
// readouts made anew, with the new size line; for the least one moved.
bool PanelPlaced(const Subject& subject, HWND window, const std::vector<HWND>& before)
{
    const std::vector<HWND> children = ChildWindows(window);
    if (children.size() != PanelChildren || !PanelComplete(window))
        return false;
    const SIZE client = ClientSize(window);
    if (!subject.readouts) {
        RECT frame = ScreenRect(children[InfoFrame]);
        MapWindowPoints(NULL, window, reinterpret_cast<POINT*>(&frame), 2);
        const POINT corner = PanelCorner(client);
        return frame.left == corner.x && frame.top == corner.y;
    }
    for (HWND old : before)
        if (IsWindow(old))
            return false;
    return WindowText(children[SizeLabel]) == SizeLine(client);
}

// Resizes between two sizes that both show the whole panel.
bool Resizes(const Subject& subject, const Program& program, Figures& figures)
{
    const SIZE sizes[] = {{560, 450}, {500, 400}};
    for (int i = 0; i < ResizesPerRound; ++i) {
        const SIZE size = sizes[i % 2];
        const std::vector<HWND> before = ChildWindows(program.window);
        const double start = Milliseconds();
        SetWindowPos(program.window, NULL, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!PollFor([&] { return PanelPlaced(subject, program.window, before); },
                     ResultDeadlineMs))
            return false;
        figures.resizeMs.push_back(Milliseconds() - start);
    }
    return true;
}

void RunOnce(const Subject& subject, Figures& figures)
{
    Program program;
    bool fine = Start(subject, program, figures);
    if (fine) {
        figures.workingSetKb.push_back(
            double(SettledMemoryOf(program.process.hProcess, SettledMs).workingSet) / 1024);
        Movements(subject, program, figures);
        fine = Resizes(subject, program, figures);
        DWORD exitCode = STILL_ACTIVE;
        CloseProgram(program, exitCode);
        fine = fine && exitCode == 0;
    }
    figures.failedRuns += fine ? 0 : 1;
    AbandonProgram(program);
}

DWORD FileSize(const std::string& exe)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(WindowsPath(exe).c_str(), GetFileExInfoStandard, &data);
    return data.nFileSizeLow;
}

// The bytes of every resource in the file: what the goal allows beyond the
// least program.
BOOL CALLBACK AddName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR total)
{
    *reinterpret_cast<DWORD*>(total) += SizeofResource(module, FindResourceA(module, name, type));
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPSTR type, LONG_PTR total)
{
    EnumResourceNamesA(module, type, AddName, total);
    return TRUE;
}

DWORD ResourceBytes(const std::string& exe)
{
    DWORD total = 0;
    HMODULE module = LoadLibraryExA(WindowsPath(exe).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    EnumResourceTypesA(module, AddType, reinterpret_cast<LONG_PTR>(&total));
    FreeLibrary(module);
    return total;
}

std::string Number(double value, int decimals)
{
    char text[32];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Ratio(double program, double least)
{
    return least > 0 ? Number(program / least, 2) : "n/a";
}

std::string Verdict(bool met)
{
    return met ? "met" : "**missed**";
}

std::string Row(const std::string& measure, const std::string& program, const std::string& least,
                const std::string& ratio, const std::string& goal)
{
    return "| " + measure + " | " + program + " | " + least + " | " + ratio + " | " + goal + " |\n";
}

// The medians of both programs side by side; with a goal, whether the
// program stays within 5 % of the least one.
std::string MedianRow(const std::string& measure, const char* unit, int decimals,
                      const std::vector<double>& program, const std::vector<double>& least,
                      bool goal)
{
    const double ours = Median(program), theirs = Median(least);
    return Row(measure, Number(ours, decimals) + unit, Number(theirs, decimals) + unit,
               Ratio(ours, theirs),
               goal ? "within 5 %: " + Verdict(ours <= theirs * GoalRatio) : "none");
}

struct FileSizes {
    DWORD ours, least, resources;
};

// The file may hold the program's resources beyond the least one, and 5 %.
std::string FileSizeRow(const FileSizes& sizes)
{
    const double goal = (sizes.least + sizes.resources) * GoalRatio;
    return Row(
        "file size", std::to_string(sizes.ours) + " B",
        std::to_string(sizes.least) + " B + " + std::to_string(sizes.resources) + " B of resources",
        Number(sizes.ours / double(sizes.least + sizes.resources), 3),
        "at most 5 % over the minimal program and the resources, " + Number(goal, 0) +
            " B: " + Verdict(sizes.ours <= goal));
}

std::string WineVersion()
{
    typedef const char*(CDECL * VersionCall)();
    const VersionCall call = reinterpret_cast<VersionCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return call ? std::string("Wine ") + call() : "Windows";
}

std::string Report(const Subject* subjects, const Figures* figures)
{
    const Figures& ours = figures[0];
    const Figures& least = figures[1];
    std::string r = Row("measure", "zelvimo.exe", "minimal program", "ratio", "goal");
    r += "|---|---:|---:|---:|---|\n";
    r += MedianRow("start-up to a complete panel", " ms", 1, ours.startMs, least.startMs, true);
    r += MedianRow("start-up to the main window shown", " ms", 1, ours.shownMs, least.shownMs,
                   false);
    r += MedianRow("from the main window shown to the complete panel", " ms", 1, ours.panelMs,
                   least.panelMs, false);
    r += MedianRow("working set after start-up", " KB", 0, ours.workingSetKb, least.workingSetKb,
                   true);
    const FileSizes sizes = {FileSize(subjects[0].exe), FileSize(subjects[1].exe),
                             ResourceBytes(subjects[0].exe)};
    r += FileSizeRow(sizes);
    r += Row("movement to the updated mouse line", Number(Median(ours.movementMs), 1) + " ms",
             "n/a", "n/a", "none");
    r += MedianRow("movement to the cursor there (the system's part)", " ms", 1, ours.cursorMs,
                   least.cursorMs, false);
    r += MedianRow("resize to the panel placed for the new size", " ms", 1, ours.resizeMs,
                   least.resizeMs, false);
    r += "\nMedians over " + std::to_string(Rounds) +
         " rounds, each starting both programs once, in alternating order; the movements and "
         "resizes are medians of " +
         std::to_string(Rounds * MovementsPerRound) + " and " +
         std::to_string(Rounds * ResizesPerRound) + " per program. " +
         std::to_string(ours.lostMovements) + " of zelvimo's movements never showed within " +
         Number(MovementDeadlineMs, 0) + " ms and are left out";
    r += ours.failedRuns + least.failedRuns
             ? "; runs that went wrong: zelvimo " + std::to_string(ours.failedRuns) + ", minimal " +
                   std::to_string(least.failedRuns) + ".\n"
             : ".\n";
    r += "The minimal program shows nothing for a movement: for it only the system's part is "
         "timed. ";
    r += "Beyond its " + std::to_string(sizes.resources) + " B of resources, zelvimo.exe is " +
         std::to_string(long(sizes.ours) - long(sizes.least) - long(sizes.resources)) +
         " B larger than the minimal program.\n";
    const RECT screen = ScreenBounds();
    r += WineVersion() + ", virtual screen " + std::to_string(screen.right) + " x " +
         std::to_string(screen.bottom) + ".\n";
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: wine_bench zelvimo.exe minimal_window.exe report.md\n");
        return 2;
    }
    const Subject subjects[2] = {{argv[1], "Mouse", true}, {argv[2], "Least", false}};
    Figures figures[2];
    MoveMouse(POINT{0, 0});
    // A first start of each, not counted, loads what the system keeps for
    // every later one.
    for (int i = 0; i < 2; ++i) {
        Figures warmUp;
        RunOnce(subjects[i], warmUp);
    }
    for (int round = 0; round < Rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int i = (round + turn) % 2;
            RunOnce(subjects[i], figures[i]);
        }
        printf("round %d of %d: start-up of zelvimo.exe %.1f ms, of the minimal program %.1f ms\n",
               round + 1, Rounds, figures[0].startMs.empty() ? 0 : figures[0].startMs.back(),
               figures[1].startMs.empty() ? 0 : figures[1].startMs.back());
        fflush(stdout);
    }
    const std::string report = Report(subjects, figures);
    FILE* file = fopen(WindowsPath(argv[3]).c_str(), "w");
    if (!file) {
        fprintf(stderr, "wine_bench: cannot write %s\n", argv[3]);
        return 1;
    }
    fputs(report.c_str(), file);
    fclose(file);
    return 0;
}

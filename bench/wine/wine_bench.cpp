// The benchmark of the real program against the least program with the same
// window and resources, both started and driven from outside in one run,
// alternated over several rounds: start-up to the window shown and to a
// complete panel, working set after start-up, file size, a mouse movement
// to the updated mouse line, and a resize to the panel placed for the new
// size. It writes a Markdown report of medians with their interquartile
// ranges, and of ratios with the spread of the rounds' ratios; it does not
// pass or fail on time.
//
//   wine_bench.exe zelvimo.exe minimal_window.exe report.md
#include "watch.h"

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Start-ups under Wine vary by a quarter from one to the next with the
// machine's load, and so does the ratio of two single starts. A round
// starts each program sixty times, alternately, and takes the ratio of
// their medians; measured here, such ratios spread by 5 to 10 % with nine
// starts a round and by 3.5 to 5 % with forty. The first start of each in
// a round is also measured for memory, movements and resizes.
const int Rounds = 10;
const int StartsPerRound = 60;
const int MovementsPerRound = 10;
const int ResizesPerRound = 6;

// A movement whose line does not show within this long is lost: under Wine
// the cursor can step back before the program reads it (see MoveMouse).
const double MovementDeadlineMs = 300;
const double SettledMs = 500;  // the working set, as in the soak

// The working set's goal leaves this much to the program over the least
// one; the file, whose resources both hold, only a fiftieth. The start-up
// has none: the program shows its window before it builds its panel, as its
// design asks, so its panel is complete later than the least program's,
// whose controls are made before its window shows, and a goal would only
// ever be missed.
const double GoalRatio = 1.05;
const double FileGoalRatio = 1.02;

struct Subject {
    std::string exe;
    const char* className;
    bool readouts;
};

// What one round measured of one program.
struct Figures {
    std::vector<double> shownMs, startMs, panelMs, workingSetKb, movementMs, cursorMs, resizeMs;
    int lostMovements = 0;
    int failedRuns = 0;  // a start, resize or close that went wrong
};

typedef std::vector<double> Figures::*Series;

// The value below which the given fraction of the values lies, between
// neighbours where it falls between two.
double Quantile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = fraction * double(values.size() - 1);
    const size_t below = size_t(at);
    const double above = below + 1 < values.size() ? values[below + 1] : values[below];
    return values[below] + (at - double(below)) * (above - values[below]);
}

double Median(const std::vector<double>& values)
{
    return Quantile(values, 0.5);
}

// Every round's figures of one series, one after the other.
std::vector<double> AllRounds(const std::vector<Figures>& rounds, Series series)
{
    std::vector<double> values;
    for (const Figures& round : rounds)
        values.insert(values.end(), (round.*series).begin(), (round.*series).end());
    return values;
}

// One ratio a round: the program's median over the least one's, both from
// the same round and so from the same load.
std::vector<double> RoundRatios(const std::vector<Figures>& ours, const std::vector<Figures>& least,
                                Series series)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < least.size(); ++i) {
        const double theirs = Median(least[i].*series);
        if (theirs > 0)
            ratios.push_back(Median(ours[i].*series) / theirs);
    }
    return ratios;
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
            program.window = FindTopLevel(program, subject.className);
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
                       (!subject.readouts || PanelText(program.window, MouseLabel) == line);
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
    const SIZE client = ClientAreaSize(window);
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

// A start, and with driven the memory, movements and resizes after it.
void RunOnce(const Subject& subject, Figures& figures, bool driven)
{
    Program program;
    bool fine = Start(subject, program, figures);
    if (fine) {
        if (driven) {
            figures.workingSetKb.push_back(
                double(SettledMemoryOf(program.process.hProcess, SettledMs).workingSet) / 1024);
            Movements(subject, program, figures);
            fine = Resizes(subject, program, figures);
        }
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

// A median and, in brackets, the range of the middle half of the values.
std::string Spread(const std::vector<double>& values, int decimals, const char* unit)
{
    return Number(Median(values), decimals) + unit + " (" +
           Number(Quantile(values, 0.25), decimals) + "–" +
           Number(Quantile(values, 0.75), decimals) + ")";
}

std::string MetOrMissed(bool met)
{
    return met ? "met" : "**missed**";
}

std::string Row(const std::string& measure, const std::string& program, const std::string& least,
                const std::string& ratio, const std::string& goal)
{
    return "| " + measure + " | " + program + " | " + least + " | " + ratio + " | " + goal + " |\n";
}

// Both programs' medians and spreads side by side, and the median of the
// rounds' ratios with their spread; with a goal, whether that median stays
// within 5 % of the least program, and whether the ratios' spread is
// narrower than those 5 %, as it must be for the verdict to mean anything.
std::string MedianRow(const std::string& measure, const char* unit, int decimals,
                      const std::vector<Figures>& ours, const std::vector<Figures>& least,
                      Series series, bool goal)
{
    const std::vector<double> ratios = RoundRatios(ours, least, series);
    const double ratio = Median(ratios);
    const double spread = Quantile(ratios, 0.75) - Quantile(ratios, 0.25);
    return Row(measure, Spread(AllRounds(ours, series), decimals, unit),
               Spread(AllRounds(least, series), decimals, unit),
               ratios.empty() ? "n/a" : Spread(ratios, 2, ""),
               goal ? "within 5 %: " + MetOrMissed(ratio <= GoalRatio) + "; ratios' spread " +
                          Number(spread * 100, 1) + " %, " +
                          (spread < GoalRatio - 1 ? "narrower than 5 %"
                                                  : "**not narrower than 5 %**")
                    : "none");
}

struct FileSizes {
    DWORD ours, least, ourResources, leastResources;
};

// Both files hold the same resources, so all but a fiftieth of the
// program's file is what the least one needs as well.
std::string FileSizeRow(const FileSizes& sizes)
{
    const double goal = sizes.least * FileGoalRatio;
    return Row("file size",
               std::to_string(sizes.ours) + " B, " + std::to_string(sizes.ourResources) +
                   " B of them resources",
               std::to_string(sizes.least) + " B, " + std::to_string(sizes.leastResources) +
                   " B of them resources",
               Number(sizes.ours / double(sizes.least), 3),
               "at most 2 % over the minimal program, " + Number(goal, 0) + " B: " +
                   MetOrMissed(sizes.ours <= goal));
}

std::string WineVersion()
{
    typedef const char*(CDECL * VersionCall)();
    const VersionCall call = reinterpret_cast<VersionCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return call ? std::string("Wine ") + call() : "Windows";
}

int Sum(const std::vector<Figures>& rounds, int Figures::*count)
{
    int total = 0;
    for (const Figures& round : rounds)
        total += round.*count;
    return total;
}

std::string Report(const Subject* subjects, const std::vector<Figures>* rounds)
{
    const std::vector<Figures>& ours = rounds[0];
    const std::vector<Figures>& least = rounds[1];
    std::string r = Row("measure", "zelvimo.exe", "minimal program", "ratio", "goal");
    r += "|---|---:|---:|---:|---|\n";
    r += MedianRow("start-up to the main window shown", " ms", 1, ours, least, &Figures::shownMs,
                   false);
    r += MedianRow("start-up to a complete panel", " ms", 1, ours, least, &Figures::startMs, false);
    r += MedianRow("from the main window shown to the complete panel", " ms", 1, ours, least,
                   &Figures::panelMs, false);
    r += MedianRow("working set after start-up", " KB", 0, ours, least, &Figures::workingSetKb,
                   true);
    const FileSizes sizes = {FileSize(subjects[0].exe), FileSize(subjects[1].exe),
                             ResourceBytes(subjects[0].exe), ResourceBytes(subjects[1].exe)};
    r += FileSizeRow(sizes);
    r += Row("movement to the updated mouse line",
             Spread(AllRounds(ours, &Figures::movementMs), 1, " ms"), "n/a", "n/a", "none");
    r += MedianRow("movement to the cursor there (the system's part)", " ms", 1, ours, least,
                   &Figures::cursorMs, false);
    r += MedianRow("resize to the panel placed for the new size", " ms", 1, ours, least,
                   &Figures::resizeMs, false);
    r += "\nEach figure is a median with, in brackets, the range of the middle half of its "
         "values (first to third quartile). " +
         std::to_string(Rounds) + " rounds, each starting both programs " +
         std::to_string(StartsPerRound) +
         " times, alternately; the ratio is the median of the rounds' ratios (the program's "
         "median over the least one's within a round), with their spread. The start-ups are " +
         std::to_string(Rounds * StartsPerRound) +
         " per program; the working set is read after each program's first start in a round, "
         "which is then driven: the movements and resizes are " +
         std::to_string(Rounds * MovementsPerRound) + " and " +
         std::to_string(Rounds * ResizesPerRound) + " per program. " +
         std::to_string(Sum(ours, &Figures::lostMovements)) +
         " of zelvimo's movements never showed within " + Number(MovementDeadlineMs, 0) +
         " ms and are left out";
    const int oursFailed = Sum(ours, &Figures::failedRuns);
    const int leastFailed = Sum(least, &Figures::failedRuns);
    r += oursFailed + leastFailed
             ? "; runs that went wrong: zelvimo " + std::to_string(oursFailed) + ", minimal " +
                   std::to_string(leastFailed) + ".\n"
             : ".\n";
    r += "The minimal program shows nothing for a movement: for it only the system's part is "
         "timed. ";
    r += "zelvimo.exe is " + std::to_string(long(sizes.ours) - long(sizes.least)) +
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
    const Subject subjects[2] = {{argv[1], MainClass, true}, {argv[2], "Least", false}};
    std::vector<Figures> rounds[2];
    MoveMouse(POINT{0, 0});
    // A first start of each, not counted, loads what the system keeps for
    // every later one.
    for (int i = 0; i < 2; ++i) {
        Figures warmUp;
        RunOnce(subjects[i], warmUp, true);
    }
    for (int round = 0; round < Rounds; ++round) {
        Figures figures[2];
        // Which program goes first changes from round to round.
        for (int turn = 0; turn < 2 * StartsPerRound; ++turn) {
            const int i = (round + turn) % 2;
            RunOnce(subjects[i], figures[i], turn < 2);
        }
        for (int i = 0; i < 2; ++i)
            rounds[i].push_back(figures[i]);
        printf("round %d of %d: median start-up of zelvimo.exe %.1f ms, of the minimal program "
               "%.1f ms, ratio %.3f\n",
               round + 1, Rounds, Median(figures[0].startMs), Median(figures[1].startMs),
               Median(figures[0].startMs) / Median(figures[1].startMs));
        fflush(stdout);
    }
    const std::string report = Report(subjects, rounds);
    FILE* file = fopen(WindowsPath(argv[3]).c_str(), "w");
    if (!file) {
        fprintf(stderr, "wine_bench: cannot write %s\n", argv[3]);
        return 1;
    }
    fputs(report.c_str(), file);
    fclose(file);
    return 0;
}

// End to end: starts the real program, drives it with mouse input and window
// changes as a user would, and checks each visible behaviour as a named case.
//
//   e2e_driver.exe zelvimo.exe [--pictures FOLDER]
//
// Every case prints one verdict line; a failure says what it expected and
// what it found, and a drawn case leaves its pictures in FOLDER, or beside
// the driver. The last line counts them, and any failure makes the exit
// code non-zero.
//
// RunCases is the index, and the order matters. First the program is
// started as a double-click in a file window starts it, and its first panel
// judged as it was built, before anything changes the window; it is closed
// again. Every case after the second start, with a show state, needs the
// program that Start left running. The start cases need the
// cursor that ParkCursor left at (0, 0), so that the mouse line is still
// blank. Every other case brings the window, the cursor and the boxes to
// the state it needs itself, through the platform, and reads what the
// lines showed before it acted where it judges them kept: no case takes
// what a line must show from another. The state changes start from the
// size the resizes end with, which they restore; the moves end where they
// began; the close ends the program. The keys and the idle second leave
// the window as it was; Alt+F4 ends a program of its own, started after.
// Each case has a budget of its own for its waits, and the run ends with a
// check that all of them spent in full still fit in the run's time limit.
#include "cases.h"
#include "idle.h"

#include <stdio.h>
#include <string.h>

Program App;

static void RunCases(const char* exe)
{
    CheckInputRows();
    ParkCursor();
    CheckDoubleClickStart(exe);
    if (!Start(exe))
        return;
    CheckShownNormally();
    CheckCaption();
    CheckCentred();
    CheckStyle();
    CheckFirstPanel("panel: the first panel: the seven controls");
    CheckStartReadouts();
    CheckLegibility();
    CheckBackgroundPixels();
    CheckBannerPixels("pixels: the first panel: the banner shows its three colours inside its control");
    CheckDrawnPanel("drawn: the first panel: readout lines, frame title and button caption on the screen");
    CheckMouseStrokes();
    CheckDrawnPanel("drawn: after a movement: readout lines, frame title and button caption on the screen");
    CheckPresses();
    CheckDrawnPanel("drawn: after the presses: readout lines, frame title and button caption on the screen");
    CheckAboutCases();
    CheckKeys();
    CheckIdleProcessor(App);
    CheckResizes();
    CheckStateChanges();
    CheckMoves();
    CheckClose();
    CheckAltF4(exe);
}

// The time limit of a run of the driver, which tests/judges.cmake and the
// kit's runner give it, less what Wine takes to start and end around it.
const DWORD RunLimitMs = 180000, WineRoomMs = 10000;

// A program that answers nothing costs every case its whole budget: the
// run's own time, less what its waits spent, and every budget in full must
// still end it within its limit, with its findings printed. The run's own
// time grows with the machine's load (3 s on a quiet machine, 13 s on two
// cores shared with another make test), which the limit leaves room for.
static void CheckBudgets(DWORD start)
{
    Case c("budgets: every case's budget spent in full, the run still ends within its time limit");
    const Budgets budgets = CaseBudgets();
    const DWORD own = GetTickCount() - start - budgets.spentMs;
    c.Expect(own + budgets.givenMs <= RunLimitMs - WineRoomMs,
             "the run's own time and its cases' budgets",
             "at most " + std::to_string(RunLimitMs - WineRoomMs) + " ms",
             std::to_string(own) + " ms and " + std::to_string(budgets.givenMs) + " ms");
}

int main(int argc, char** argv)
{
    const bool folderGiven = argc == 4 && strcmp(argv[2], "--pictures") == 0;
    if (argc != 2 && !folderGiven) {
        fprintf(stderr, "usage: e2e_driver zelvimo.exe [--pictures FOLDER]\n");
        return 2;
    }
    if (folderGiven)
        SetPicturesFolder(WindowsPath(argv[3]));
    printf("screen %d x %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const DWORD start = GetTickCount();
    SetCaseBudget(CaseBudgetMs);
    WatchProgram(&App);
    RunCases(argv[1]);
    CheckBudgets(start);
    return FinishRun(App);
}

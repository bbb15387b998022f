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
// blank. The mouse line's expectation goes from case to case: each case
// that moves or presses the mouse, or changes the window around it, leaves
// in it what the line must show next. The presses follow the strokes, whose
// last place it must replace; the state changes start from the size the
// resizes end with, which they restore; the moves end where they began;
// the close ends the program. The keys and the idle second leave the
// window as it was; Alt+F4 ends a program of its own, started after.
#include "cases.h"
#include "idle.h"

#include <stdio.h>
#include <string.h>

Program App;

static void RunCases(const char* exe)
{
    ParkCursor();
    CheckDoubleClickStart(exe);
    if (!Start(exe))
        return;
    std::string mouseLine = MouseTemplate.blank;
    CheckShownNormally();
    CheckCaption();
    CheckCentred();
    CheckStyle();
    CheckFirstPanel("the first panel");
    CheckStartReadouts(mouseLine);
    CheckLegibility();
    CheckBackgroundPixels();
    CheckBannerPixels("the first panel");
    CheckDrawnPanel("the first panel", MouseLineExact, mouseLine);
    CheckMouseStrokes(mouseLine);
    CheckDrawnPanel("after a movement", MouseLineExact, mouseLine);
    CheckPresses(mouseLine);
    CheckDrawnPanel("after the presses", MouseLineExact, mouseLine);
    CheckAboutCases(mouseLine);
    CheckKeys(mouseLine);
    CheckIdleProcessor(App);
    CheckResizes(mouseLine);
    CheckStateChanges(mouseLine);
    CheckMoves();
    CheckClose();
    CheckAltF4(exe);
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
    RunCases(argv[1]);
    return FinishRun(App);
}

// The end-to-end driver's cases, one file per area, and the looks at the
// running program that several of them share. Each case prints its own
// verdict; RunCases in driver.cpp runs them in order. Each reaches the
// state it needs through the platform and waits on the platform for it,
// so that a fault fails only the cases that judge what it breaks.
#pragma once

#include "cover.h"
#include "drawn.h"
#include "readouts.h"
#include "verdict.h"

#include <string>
#include <vector>

// The program under test: started by the first case, closed by the last;
// before them, a start as a double-click makes it, judged and closed.
extern Program App;

// How long the waits of each case may spend that come to their deadline:
// enough for a loaded machine to answer, and little enough that a program
// that answers nothing, costing every case its budget, still ends the run
// within its time limit (see CheckBudgets in driver.cpp). A start or an
// end of the process, which Wine takes longer over, has more.
enum { CaseBudgetMs = 2000, ProcessBudgetMs = ResultDeadlineMs };

// ---- Looks shared by the areas (looks.cpp) ---------------------------------

std::vector<HWND> PanelControls();  // the main window's children, topmost first
HWND Control(int index);            // null if the panel has no such child now
std::string ControlText(int index);

// Waits for the text of a control to become expected, then judges it.
bool ExpectControlText(Findings& f, const std::string& what, int index, const std::string& expected);

// Where the panel's control index belongs in the client area as it is now.
RECT PanelPlace(int index);

// A rectangle of the main window's client area, moved onto the screen.
RECT ClientToScreenRect(RECT rect);

void ResizeMainWindow(int width, int height);

// Moves the main window, as the user would by its caption, and judges the
// position line.
void MoveAndCheck(Case& c, POINT corner);

// Waits for the main window's corner to be there; for its panel to be
// complete.
bool AwaitCorner(Findings& f, POINT corner);
bool AwaitPanel(Findings& f);

// Moves the main window just far enough for a part of its client area to be
// on the screen, in its work area, and waits for it to be there. False if
// it cannot be, or did not get there.
bool BringOnScreen(Case& c, RECT clientPart);

POINT CursorNow();

// Moves the mouse; a cursor that did not get there fails the case.
bool MoveMouseTo(Case& c, POINT screen);

// A spot in the visible client area from which a stroke of StrokeSteps
// steps can go right and down over the window itself, away from the About
// button and from any About box.
const int StrokeSteps = 6, StrokeStep = 7;
const int StrokeReach = StrokeSteps * StrokeStep + 24;  // the press point lies beyond the strokes
bool FindStrokeStart(POINT& start);

// The name by which the platform reports a window of that class, as it
// spells it: a system class is found whatever the case it is asked by.
std::string PlatformClassName(const char* className);

// The seven controls of the current panel: class, fixed texts, styles,
// identifiers, and places relative to the client area.
void LookAtPanel(Findings& f);

// What the mouse line may show besides the line expected.
enum MouseLineRule {
    MouseLineExact,
    // After the program's window came to lie under the cursor on the way:
    // the system sends it a movement message, which the program must show
    // as the cursor's screen coordinates.
    MouseLineOrCursor,
    // After the window changed around a still cursor: the system sends
    // movement messages, under Wine with places mapped through the window's
    // position before the change, which the cursor never had. So any place
    // then, in the line's own layout.
    MouseLineAnyPlace,
};

void LookAtMouseLine(Findings& f, MouseLineRule rule, const std::string& expected,
                     const std::string& what = "mouse line");

// The four readout lines, for the window as it stands now.
void LookAtReadouts(Findings& f, MouseLineRule rule, const std::string& mouseLine);

// What the panel showed before a change: its controls, the window's
// corner, and its readout lines other than the size line.
struct PanelBefore {
    std::vector<HWND> controls;
    POINT corner;
    std::string resolution, position, mouse;
};
PanelBefore LookBefore();

// After a size change: every control made anew and placed for the new
// size, the size line of that size, and the other lines kept as they were
// (the position line where the corner stayed, the mouse line by
// MouseLineAnyPlace): what they must be is for their own cases to judge.
void LookAtRebuiltPanel(Findings& f, const PanelBefore& before);

// Hands the window a movement message with the cursor where it is, as the
// system does when windows change under a still cursor, and waits until the
// program has handled it: a size message of the present size, posted behind
// it, rebuilds the panel only afterwards.
bool DeliverStillMovement(Case& c);

// ---- The cases, by area ----------------------------------------------------

// start_cases.cpp: before and right after the start.
void ParkCursor();
void CheckDoubleClickStart(const char* exe);
bool Start(const char* exe);
void CheckShownNormally();
void CheckCaption();
void CheckCentred();
void CheckStyle();
void CheckFirstPanel(const char* name);
void CheckStartReadouts();
void CheckLegibility();

// pixel_cases.cpp: what the screen shows.
void CheckBackgroundPixels();
void CheckBannerPixels(const char* name);
void CheckDrawnPanel(const char* name);

// A captured picture that did not look as expected, kept for a failure's
// report; SaveEvidence writes each as PNG files and names them in the case.
struct Evidence {
    std::string role;
    Picture shown, expected;
};
void SaveEvidence(Case& c, const std::string& when, const std::vector<Evidence>& evidence);
// Where SaveEvidence writes: a folder of the caller's; by default the
// driver's own, in the build tree.
void SetPicturesFolder(const std::string& folder);

// The colours a picture shows most, most frequent first.
std::vector<uint32_t> CommonColours(const Picture& picture, size_t most);

// mouse_cases.cpp: movements and presses.
// Moves the mouse and waits for the mouse line to show the cursor's screen
// coordinates, which it gives back as what the line must show.
bool MoveAndExpectMouseLine(Case& c, const std::string& what, POINT to, std::string& mouseLine);
void CheckMouseStrokes();
void CheckPresses();
// Whether a row of the presses gives this button's message.
bool PressRowFor(UINT message);

// about_cases.cpp: the About button and its boxes.
void CheckAboutCases();

// window_cases.cpp: resizes, window states, moves and the close. The state
// changes return the window to the outer rectangle it had before them.
void CheckResizes();
void CheckStateChanges();
void CheckMoves();
void CheckClose();

// key_cases.cpp: the keyboard, left to the platform. CheckAltF4 starts a
// program of its own and ends it.
void CheckKeys();
// Every handled press and key of the table of inputs has a row of the
// presses or of the keys.
void CheckInputRows();
void CheckAltF4(const char* exe);

// Every process-wide value of the program that lasts from one call of it to
// the next, by its name, for the tests that run the program's own code
// again and again in one process: each is copied whole at the start and
// put back before every run. A check reads the program's objects for every
// value they keep and fails by name on one missing here.
#pragma once

#include "app/app.h"
#include "tests/support/readout_values.h"

#define PROGRAM_VALUES(X)                                                                     \
    READOUT_VALUES(X)                                                                         \
    X(hInstance) X(hMainWnd) X(BannerBitmap) X(ClientSize) X(ScreenSize) X(hInfoFrame)       \
    X(hAboutButton) X(hBanner) X(hResolutionLabel) X(hSizeLabel) X(hPositionLabel)           \
    X(hMouseLabel) X(PanelOrigin) X(CurrentMouse) X(LastMouse)

// Values that the program keeps in its own files, out of the tests' reach:
// each is filled by the platform or computed right before every read, so
// none carries anything from one call to the next.
constexpr const char* ProgramScratchValues[] = {
    "WindowRect",    // GetWindowRect fills it on every move
    "CursorPoint",   // GetCursorPos fills it on every movement
    "WindowOrigin",  // the centred corner, computed right before the creation
};

// A copy of every value of PROGRAM_VALUES, under the value's own name.
struct ProgramState {
    PROGRAM_VALUES(COPIED_VALUE_FIELD)
};

inline ProgramState TakeProgramState()
{
    ProgramState copy;
    PROGRAM_VALUES(TAKE_COPIED_VALUE)
    return copy;
}

inline void PutProgramState(const ProgramState& copy)
{
    PROGRAM_VALUES(PUT_COPIED_VALUE)
}

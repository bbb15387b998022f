// The program's handles of the panel's controls, in the order of the
// panel's table (panel_layout.h), for the tests that run the program's own
// code in their own process: which handle names which control is the
// tests' own statement.
#pragma once

#include "panel/panel.h"
#include "tests/support/panel_layout.h"

HWND* const PanelHandles[PanelChildren] = {
    &hInfoFrame, &hAboutButton, &hBanner, &hResolutionLabel, &hSizeLabel, &hPositionLabel,
    &hMouseLabel,
};

// The information panel: the frame with the four readout lines, the banner
// and the About button, built afresh, centred in the client area.
#pragma once

#include <windows.h>

#include <stdint.h>

struct Extent {
    int32_t width;
    int32_t height;
};

// Control identifier of the About button, tested by the window procedure.
enum { ID_APROPOS = 101 };

// What the panel is built from; the program start and the window procedure
// keep these current.
extern HINSTANCE hInstance;   // module instance, given to every control
extern HWND hMainWnd;         // main window, parent of the panel; null while it is being created
extern HBITMAP BannerBitmap;  // the banner picture; null until loaded
extern Extent ClientSize;     // client area of the main window, from the last size message

// The panel's controls, replaced by every build; null before the first.
extern HWND hInfoFrame;
extern HWND hAboutButton;
extern HWND hBanner;
extern HWND hResolutionLabel;
extern HWND hSizeLabel;
extern HWND hPositionLabel;
extern HWND hMouseLabel;

extern POINT PanelOrigin;  // top-left corner of the panel, client coordinates

// Destroys the seven controls and creates them again around the current
// client size, showing the current readout texts.
void BuildPanel();

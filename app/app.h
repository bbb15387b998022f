// The program: its start, the main window's procedure and the About box.
#pragma once

#include "panel/panel.h"

extern Extent ScreenSize;     // screen width and height, read once at start
extern const char AppCaption[];  // caption of the main window and of the About box
extern POINT CurrentMouse;       // what the last mouse message delivered
extern POINT LastMouse;          // the cursor position a movement last showed, screen coordinates

// Annotated as Visual Studio's headers declare it, so that its code
// analysis finds the two declarations the same.
int WINAPI WinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE previous, _In_ LPSTR commandLine,
                   _In_ int showState);
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowAboutBox();

// The program: its start, the main window's procedure and the About box.
#pragma once

#include "panel/panel.h"

extern Extent ScreenSize;     // screen width and height, read once at start
extern const char AppCaption[];  // caption of the main window and of the About box
extern POINT CurrentMouse;       // what the last mouse message delivered
extern POINT LastMouse;          // the cursor position a movement last showed, screen coordinates

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState);
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowAboutBox();

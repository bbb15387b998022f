// The main window's procedure: each handled message goes to one short
// handler and returns 0; everything else goes to the default procedure.
#include "app/app.h"
#include "readout/readout.h"

POINT CurrentMouse;
POINT LastMouse;
static RECT WindowRect;     // filled by GetWindowRect on a move
static POINT CursorPoint;   // filled by GetCursorPos on a movement

// Puts x and y into the two digit fields of one readout text.
static void WritePair(char* text, int fieldX, int fieldY, int32_t x, int32_t y)
{
    SplitDigits(x);
    WriteDigits(text, fieldX);
    SplitDigits(y);
    WriteDigits(text, fieldY);
}

static void ShowMouse()
{
    WritePair(MouseText, MouseFieldX, MouseFieldY, CurrentMouse.x, CurrentMouse.y);
    SetWindowTextA(hMouseLabel, MouseText);
}

// Built once: a second creation message, which only another program could
// send, must not append a second resolution to the line.
static void OnCreate()
{
    if (ResolutionText[0] == '\0')
        BuildResolutionText(ScreenSize.width, ScreenSize.height);
}

static void OnDestroy()
{
    PostQuitMessage(0);
}

// The readout is the corner of the whole window, not the client origin that
// the message carries.
static void OnMove(HWND window)
{
    GetWindowRect(window, &WindowRect);
    WritePair(PositionText, PositionFieldX, PositionFieldY, WindowRect.left, WindowRect.top);
    SetWindowTextA(hPositionLabel, PositionText);
}

// The size label reaches the screen only through the rebuilt panel.
static void OnSize(LPARAM lParam)
{
    ClientSize.width = LOWORD(lParam);
    ClientSize.height = HIWORD(lParam);
    WritePair(SizeText, SizeFieldX, SizeFieldY, ClientSize.width, ClientSize.height);
    BuildPanel();
}

// Screen coordinates of the cursor; a movement to the place last shown
// refreshes nothing.
static void OnMouseMove()
{
    GetCursorPos(&CursorPoint);
    CurrentMouse = CursorPoint;
    if (CurrentMouse.x == LastMouse.x && CurrentMouse.y == LastMouse.y)
        return;
    LastMouse = CurrentMouse;
    ShowMouse();
}

// Client coordinates of the press point, shown in the same fields.
static void OnLeftButtonDown(LPARAM lParam)
{
    CurrentMouse.x = LOWORD(lParam);
    CurrentMouse.y = HIWORD(lParam);
    ShowMouse();
}

static void OnCommand(WPARAM wParam)
{
    if (LOWORD(wParam) == ID_APROPOS)
        ShowAboutBox();
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_MOVE:
        OnMove(window);
        return 0;
    case WM_SIZE:
        OnSize(lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(wParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove();
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The least Win32 program with Zelvimo's window, which the benchmark
// measures Zelvimo against: one 500 x 400 window of its own class, centred
// on the screen, with seven plain controls where Zelvimo's panel has them,
// kept centred when the window is resized. It holds Zelvimo's resources and
// shows them as Zelvimo does, the class icon and the banner, but it has no
// readouts: it reads no numbers, writes no texts, and a resize moves its
// controls instead of making them anew.
#include <windows.h>

#include "tests/support/panel_layout.h"
#include "tests/support/program_texts.h"

// The panel's own table: a frame, a push button, the banner and the four
// lines, each as it starts before any number, on one line as Zelvimo's
// readouts are.
static HWND Handles[PanelChildren];

// The banner gets its picture, loaded as Zelvimo loads it; the others the
// font.
static void CreateControls(HWND window, HINSTANCE instance)
{
    const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < PanelChildren; ++i) {
        const PanelPart& part = PanelParts[i];
        Handles[i] = CreateWindowExA(part.exStyle, part.className, part.text, part.style, part.x,
                                     part.y, part.width, part.height, window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(part.id)),
                                     instance, NULL);
        if (i == Banner)
            SendMessageA(Handles[i], STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(LoadBitmapA(instance, BannerName)));
        else
            SendMessageA(Handles[i], WM_SETFONT, font, 1);
    }
}

// The controls keep their size and follow the panel's corner.
static void CentreControls(int width, int height)
{
    const int x = (width - PanelSpan) / 2, y = (height - PanelSpan) / 2;
    HDWP positions = BeginDeferWindowPos(PanelChildren);
    for (int i = 0; i < PanelChildren; ++i)
        positions = DeferWindowPos(positions, Handles[i], NULL, x + PanelParts[i].x,
                                   y + PanelParts[i].y, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EndDeferWindowPos(positions);
}

static LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CREATE:
            CreateControls(window, reinterpret_cast<CREATESTRUCTA*>(lParam)->hInstance);
            return 0;
        case WM_SIZE:
            CentreControls(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MinimalProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, IconName);
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = "Least";
    windowClass.hIconSm = windowClass.hIcon;
    RegisterClassExA(&windowClass);
    CreateWindowExA(0, "Least", "Least", WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                    (GetSystemMetrics(SM_CXSCREEN) - 500) / 2,
                    (GetSystemMetrics(SM_CYSCREEN) - 400) / 2, 500, 400, NULL, NULL, instance,
                    NULL);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

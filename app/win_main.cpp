// Program start: register the class, open the main window centred on the
// screen, build the panel, and run the one message loop of the process.
#include "app/app.h"

Extent ScreenSize;
const char AppCaption[] = "Zelvimo Version 1.0";

static const char MainClassName[] = "Mouse";
static POINT WindowOrigin;  // top-left corner of the main window at creation

enum {
    MainWidth = 500,  // outer size, frame and caption included
    MainHeight = 400,
    StartFailed = 1   // exit code when the class or the window cannot be made
};

static bool RegisterMainClass()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(hInstance, "ID_ICON");
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = MainClassName;
    windowClass.hIconSm = windowClass.hIcon;  // one icon serves both sizes
    return RegisterClassExA(&windowClass) != 0;
}

// The screen size must be known before the window is created: the creation
// message builds the resolution line from it.
static void ReadScreenSize()
{
    ScreenSize.width = GetSystemMetrics(SM_CXSCREEN);
    ScreenSize.height = GetSystemMetrics(SM_CYSCREEN);
}

static void CentreMainWindow()
{
    WindowOrigin.x = (ScreenSize.width - MainWidth) / 2;
    WindowOrigin.y = (ScreenSize.height - MainHeight) / 2;
}

// The procedure already runs inside this call, while hMainWnd is still null.
static void CreateMainWindow()
{
    hMainWnd = CreateWindowExA(0, MainClassName, AppCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               WindowOrigin.x, WindowOrigin.y, MainWidth, MainHeight,
                               NULL,  // no parent
                               NULL,  // no menu
                               hInstance, NULL);
}

static int RunMessageLoop()
{
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The command line and the requested show state are not used.
int WINAPI WinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ LPSTR, _In_ int)
{
    hInstance = instance;
    if (!RegisterMainClass())
        return StartFailed;
    ReadScreenSize();
    CentreMainWindow();
    CreateMainWindow();
    if (hMainWnd == NULL)
        return StartFailed;
    ShowWindow(hMainWnd, SW_SHOWNORMAL);
    BannerBitmap = LoadBitmapA(hInstance, "ID_ECRAN");
    BuildPanel();
    return RunMessageLoop();
}

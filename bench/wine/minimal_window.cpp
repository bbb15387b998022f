// The least Win32 program with Zelvimo's window, which the benchmark
// measures Zelvimo against: one 500 x 400 window of its own class, centred
// on the screen, with seven plain controls where Zelvimo's panel has them,
// kept centred when the window is resized. It holds Zelvimo's resources and
// shows them as Zelvimo does, the class icon and the banner, but it has no
// readouts: it reads no numbers, writes no texts, and a resize moves its
// controls instead of making them anew.
#include <windows.h>

enum { ControlCount = 7, PanelSpan = 300, Banner = 2 };

struct Control {
    const char* className;
    const char* text;
    DWORD exStyle;
    DWORD style;
    RECT place;  // from the panel's corner
};

// A frame, a push button, the banner and four lines of fixed text, each on
// one line as Zelvimo's readouts are.
static const Control Controls[ControlCount] = {
    {"BUTTON", "Les Informations Relatives: ", 0, BS_GROUPBOX, {0, 0, 300, 100}},
    {"BUTTON", "&A Propos...", 0, WS_BORDER, {205, 245, 300, 270}},
    {"STATIC", "", WS_EX_CLIENTEDGE, SS_BITMAP, {0, 125, 300, 225}},
    {"STATIC", "R\xE9solution de l'Ecran:", 0, SS_LEFTNOWORDWRAP, {10, 20, 260, 35}},
    {"STATIC", "Taille de la Fen\xEAtre:", 0, SS_LEFTNOWORDWRAP, {10, 40, 260, 55}},
    {"STATIC", "Position de la Fen\xEAtre:", 0, SS_LEFTNOWORDWRAP, {10, 60, 260, 75}},
    {"STATIC",
     "Coordonn\xE9"
     "es de la Souris:",
     0,
     SS_LEFTNOWORDWRAP,
     {10, 80, 260, 95}},
};

static HWND Handles[ControlCount];

// The banner gets its picture, loaded as Zelvimo loads it; the others the
// font.
static void CreateControls(HWND window, HINSTANCE instance)
{
    const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < ControlCount; ++i) {
        const RECT& place = Controls[i].place;
        Handles[i] = CreateWindowExA(Controls[i].exStyle, Controls[i].className, Controls[i].text,
                                     WS_CHILD | WS_VISIBLE | Controls[i].style, place.left,
                                     place.top, place.right - place.left, place.bottom - place.top,
                                     window, NULL, instance, NULL);
        if (i == Banner)
            SendMessageA(Handles[i], STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(LoadBitmapA(instance, "ID_ECRAN")));
        else
            SendMessageA(Handles[i], WM_SETFONT, font, 1);
    }
}

// The controls keep their size and follow the panel's corner.
static void CentreControls(int width, int height)
{
    const int x = (width - PanelSpan) / 2, y = (height - PanelSpan) / 2;
    HDWP positions = BeginDeferWindowPos(ControlCount);
    for (int i = 0; i < ControlCount; ++i)
        positions = DeferWindowPos(positions, Handles[i], NULL, x + Controls[i].place.left,
                                   y + Controls[i].place.top, 0, 0,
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
    windowClass.hIcon = LoadIconA(instance, "ID_ICON");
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

// The information panel: seven child controls of the main window, destroyed
// and created again, one after the other, on every build.
#include "panel/panel.h"
#include "readout/readout.h"

HINSTANCE hInstance;
HWND hMainWnd;
HBITMAP BannerBitmap;
Extent ClientSize = {500, 400};

HWND hInfoFrame;
HWND hAboutButton;
HWND hBanner;
HWND hResolutionLabel;
HWND hSizeLabel;
HWND hPositionLabel;
HWND hMouseLabel;

POINT PanelOrigin;

// Both axes centre a square as wide as the panel, although the panel is
// less high than wide: it sits half the difference above the vertical centre.
enum { PanelSpan = 300 };

// One control of the panel, placed relative to PanelOrigin.
struct PanelControl {
    HWND* handle;
    const char* className;
    const char* text;
    DWORD exStyle;
    DWORD style;
    int x, y, width, height;
    int id;
    void (*finish)(HWND control);  // what the control is sent once created
};

// The font is fetched anew for every control and never released.
static void SendFont(HWND control)
{
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 1);
}

// A null BannerBitmap still gives a banner, with no picture.
static void SendPicture(HWND banner)
{
    SendMessageA(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(BannerBitmap));
}

// Only the frame is shown explicitly; every control carries WS_VISIBLE.
static void ShowWithFont(HWND frame)
{
    ShowWindow(frame, SW_SHOWNORMAL);
    SendFont(frame);
}

static const PanelControl InfoFrame = {
    &hInfoFrame, "BUTTON", "Les Informations Relatives: ", 0, WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
    0, 0, 300, 100, 0, ShowWithFont};

// One line each, clipped at the label's edge: a word-wrapping label would
// push the last field onto a second line below its 15 pixels, as the mouse
// line's trailing spaces do in the stock GUI font.
enum { ReadoutLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP };

// The rest of the panel in creation order; the labels show the readout
// texts as they stand when the panel is built.
static const PanelControl PanelRows[] = {
    {&hAboutButton, "BUTTON", "&A Propos...", 0, WS_CHILD | WS_VISIBLE | WS_BORDER, 205, 245, 95, 25,
     ID_APROPOS, SendFont},
    {&hBanner, "STATIC", "", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 125, 300, 100,
     0, SendPicture},
    {&hResolutionLabel, "STATIC", ResolutionText, 0, ReadoutLabelStyle, 10, 20, 250, 15, 0,
     SendFont},
    {&hSizeLabel, "STATIC", SizeText, 0, ReadoutLabelStyle, 10, 40, 250, 15, 0, SendFont},
    {&hPositionLabel, "STATIC", PositionText, 0, ReadoutLabelStyle, 10, 60, 250, 15, 0,
     SendFont},
    {&hMouseLabel, "STATIC", MouseText, 0, ReadoutLabelStyle, 10, 80, 250, 15, 0, SendFont},
};

// Signed division truncates toward zero: a 299-wide client area gives 0.
static void PlacePanel()
{
    PanelOrigin.x = (ClientSize.width - PanelSpan) / 2;
    PanelOrigin.y = (ClientSize.height - PanelSpan) / 2;
}

// While hMainWnd is still null the platform refuses a child without a
// parent, so the handle stays null.
static HWND CreateControl(const PanelControl& control)
{
    return CreateWindowExA(control.exStyle, control.className, control.text, control.style,
                           PanelOrigin.x + control.x, PanelOrigin.y + control.y, control.width,
                           control.height, hMainWnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), hInstance,
                           NULL);
}

static void CreateAndFinish(const PanelControl& control)
{
    *control.handle = CreateControl(control);
    control.finish(*control.handle);
}

// Each control goes right before its successor is made, so the creation
// order is the same on every build.
void BuildPanel()
{
    DestroyWindow(hInfoFrame);
    PlacePanel();
    CreateAndFinish(InfoFrame);
    for (const PanelControl& control : PanelRows) {
        DestroyWindow(*control.handle);
        CreateAndFinish(control);
    }
}

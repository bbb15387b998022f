// Where windows are: the frame and caption around a client area, the
// tracking sizes, places on the screen, the window under a point, and the
// moves and resizes that a user's drag makes.
#include "platform/sim/windows_shared.h"

namespace {

using sim::Border;
using sim::FindSlot;
using sim::IsTopLevel;
using sim::WindowSlot;

const int FrameBorder = 4;     // with WS_THICKFRAME
const int CaptionHeight = 19;  // with WS_CAPTION
// The tracking sizes of a top-level window as Wine gives them: at most the
// screen and 12 pixels each way, at least 112 x 27.
const int TrackMargin = 12;
const int SmallestTrackWidth = 112;
const int SmallestTrackHeight = 27;

int Caption(const SimWindow& w)
{
    return IsTopLevel(w) && (w.style & WS_CAPTION) == WS_CAPTION ? CaptionHeight : 0;
}

int AtLeastZero(int value)
{
    return value < 0 ? 0 : value;
}

bool IsMinimised(const SimWindow& w)
{
    return w.sizeKind == SIZE_MINIMIZED;
}

POINT ClientOrigin(const SimWindow& w)
{
    if (IsMinimised(w))
        return POINT{w.x, w.y};
    return POINT{w.x + Border(w), w.y + Border(w) + Caption(w)};
}

int Clamp(int value, int least, int most)
{
    if (most < least)
        most = least;
    return value < least ? least : value > most ? most : value;
}

POINT ClientCornerOnScreen(const SimWindow& w);

// Top-left corner of the window on the screen: a child's place counts from
// its parent's client area.
POINT ScreenCorner(const SimWindow& w)
{
    POINT corner = {w.x, w.y};
    if (const WindowSlot* parent = FindSlot(w.parent)) {
        const POINT parentClient = ClientCornerOnScreen(parent->window);
        corner.x += parentClient.x;
        corner.y += parentClient.y;
    }
    return corner;
}

// Top-left corner of the window's client area on the screen.
POINT ClientCornerOnScreen(const SimWindow& w)
{
    const POINT corner = ScreenCorner(w);
    const POINT origin = ClientOrigin(w);
    return POINT{corner.x + origin.x - w.x, corner.y + origin.y - w.y};
}

}  // namespace

namespace sim {

bool IsTopLevel(const SimWindow& w)
{
    return (w.style & WS_CHILD) == 0;
}

int Border(const SimWindow& w)
{
    return IsTopLevel(w) && (w.style & WS_THICKFRAME) != 0 ? FrameBorder : 0;
}

// A minimised window has no client area: 0 x 0 at its corner.
LPARAM ClientSizeParam(const SimWindow& w)
{
    if (IsMinimised(w))
        return 0;
    return MAKELPARAM(AtLeastZero(w.width - 2 * Border(w)),
                      AtLeastZero(w.height - 2 * Border(w) - Caption(w)));
}

LPARAM ClientOriginParam(const SimWindow& w)
{
    const POINT origin = ClientOrigin(w);
    return MAKELPARAM(origin.x, origin.y);
}

// A top-level window's outer size stays within its tracking sizes.
void KeepTrackingSize(SimWindow& w)
{
    if (!IsTopLevel(w))
        return;
    const POINT screen = ScreenExtent();
    w.width = Clamp(w.width, SmallestTrackWidth, screen.x + TrackMargin);
    w.height = Clamp(w.height, SmallestTrackHeight, screen.y + TrackMargin);
}

// Where a screen point falls on a window, as WM_NCHITTEST answers; the
// frame is one part, its sizing edges not told apart.
LRESULT HitTest(HWND window, LPARAM lParam)
{
    const RECT outer = SimScreenRect(window);
    const SimWindow& w = FindSlot(window)->window;
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    if (x < outer.left || x >= outer.right || y < outer.top || y >= outer.bottom)
        return HTNOWHERE;
    const int clientLeft = outer.left + Border(w);
    const int captionTop = outer.top + Border(w);
    const int clientTop = captionTop + Caption(w);
    if (x < clientLeft || x >= outer.right - Border(w) || y < captionTop ||
        y >= outer.bottom - Border(w))
        return HTBORDER;
    return y < clientTop ? HTCAPTION : HTCLIENT;
}

HWND WindowAt(POINT point)
{
    const WindowSlot* found = nullptr;
    for (const WindowSlot& slot : WindowSlots) {
        const SimWindow& w = slot.window;
        if (!slot.live || !IsTopLevel(w) || !w.visible || w.procedure == nullptr)
            continue;
        const RECT r = SimScreenRect(w.handle);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom &&
            (found == nullptr || w.serial > found->window.serial))
            found = &slot;
    }
    return found != nullptr ? found->window.handle : nullptr;
}

POINT ClientPoint(HWND window, POINT screen)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return screen;
    const POINT client = ClientCornerOnScreen(slot->window);
    return POINT{screen.x - client.x, screen.y - client.y};
}

}  // namespace sim

using namespace sim;

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect)
{
    const LoggedCall call = BeginCall(CallGetWindowRect);
    call.entry->window = window;
    const bool found = FindSlot(window) != nullptr && rect != nullptr;
    if (found)
        *rect = SimScreenRect(window);
    EndCall(call, found);
    return found;
}

RECT SimScreenRect(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return RECT{0, 0, 0, 0};
    const POINT corner = ScreenCorner(slot->window);
    return RECT{corner.x, corner.y, corner.x + slot->window.width,
                corner.y + slot->window.height};
}

void SimResizeWindow(HWND window, int width, int height)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    SimWindow& w = slot->window;
    w.width = width;
    w.height = height;
    w.sizeKind = SIZE_RESTORED;
    KeepTrackingSize(w);
    Deliver(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(w), SimSent);
}

void SimMoveWindow(HWND window, int x, int y)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    slot->window.x = x;
    slot->window.y = y;
    Deliver(window, WM_MOVE, 0, ClientOriginParam(slot->window), SimSent);
}

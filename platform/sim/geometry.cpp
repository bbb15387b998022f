// Where windows are: their frame, client area and tracking sizes by the
// arithmetic of measures.cpp on the run's numbers, places on the screen,
// the window under a point, and the moves and resizes that a user's drag
// makes.
#include "platform/sim/windows_shared.h"

namespace {

using sim::FindSlot;
using sim::IsTopLevel;
using sim::WindowSlot;

bool IsMinimised(const SimWindow& w)
{
    return w.sizeKind == SIZE_MINIMIZED;
}

POINT ClientOrigin(const SimWindow& w)
{
    if (IsMinimised(w))
        return POINT{w.x, w.y};
    const RECT client =
        sim::ClientArea(sim::Measures(), w.style, RECT{w.x, w.y, w.x + w.width, w.y + w.height});
    return POINT{client.left, client.top};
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

// A minimised window has no client area: 0 x 0 at its corner.
LPARAM ClientSizeParam(const SimWindow& w)
{
    if (IsMinimised(w))
        return 0;
    const POINT size = ClientExtent(Measures(), w.style, RECT{0, 0, w.width, w.height});
    return MAKELPARAM(size.x, size.y);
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
    const POINT size = TrackedSize(Measures(), ScreenExtent(), w.width, w.height);
    w.width = size.x;
    w.height = size.y;
}

// Where a screen point falls on a window, as WM_NCHITTEST answers.
LRESULT HitTest(HWND window, LPARAM lParam)
{
    const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return HitTestCode(Measures(), FindSlot(window)->window.style, SimScreenRect(window), point);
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

RECT SimClientRect(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return RECT{0, 0, 0, 0};
    const LPARAM size = ClientSizeParam(slot->window);
    return RECT{0, 0, LOWORD(size), HIWORD(size)};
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
    WindowsChanged();
    Deliver(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(w), SimSent);
}

void SimMoveWindow(HWND window, int x, int y)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    slot->window.x = x;
    slot->window.y = y;
    WindowsChanged();
    Deliver(window, WM_MOVE, 0, ClientOriginParam(slot->window), SimSent);
}

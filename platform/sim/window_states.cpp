// Window states: minimised to the desktop's bar, maximised over the
// screen, and restored to where the window was before.
#include "platform/sim/windows_shared.h"

namespace {

using sim::FindSlot;
using sim::Placement;
using sim::WindowSlot;

// Where Wine's desktop keeps a minimised window: a bar at the screen's
// bottom-left corner.
const int IconicWidth = 160;
const int IconicHeight = 24;

// Puts a top-level window where a state change takes it and tells its
// procedure: WM_MOVE with the client origin, then WM_SIZE with the kind.
void ChangeState(HWND window, const Placement& to, int kind)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr || !sim::IsTopLevel(slot->window))
        return;
    SimWindow& w = slot->window;
    if (w.sizeKind == SIZE_RESTORED)
        slot->restored = Placement{w.x, w.y, w.width, w.height};
    w.x = to.x;
    w.y = to.y;
    w.width = to.width;
    w.height = to.height;
    w.sizeKind = kind;
    sim::Deliver(window, WM_MOVE, 0, sim::ClientOriginParam(w), SimSent);
    if (const WindowSlot* now = FindSlot(window))
        sim::Deliver(window, WM_SIZE, static_cast<WPARAM>(kind),
                     sim::ClientSizeParam(now->window), SimSent);
}

}  // namespace

void SimMinimizeWindow(HWND window)
{
    const POINT screen = sim::ScreenExtent();
    ChangeState(window, Placement{0, screen.y - IconicHeight, IconicWidth, IconicHeight},
                SIZE_MINIMIZED);
}

// The whole screen for the client area and caption; the frame beyond it.
void SimMaximizeWindow(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    const int border = sim::Border(slot->window);
    const POINT screen = sim::ScreenExtent();
    ChangeState(window, Placement{-border, -border, screen.x + 2 * border, screen.y + 2 * border},
                SIZE_MAXIMIZED);
}

void SimRestoreWindow(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    const SimWindow& w = slot->window;
    const Placement to =
        w.sizeKind == SIZE_RESTORED ? Placement{w.x, w.y, w.width, w.height} : slot->restored;
    ChangeState(window, to, SIZE_RESTORED);
}

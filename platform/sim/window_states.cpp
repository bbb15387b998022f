// Window states: minimised to the desktop's bar or parked off the screen,
// maximised over the work area, and restored to where the window was
// before.
#include "platform/sim/windows_shared.h"

namespace {

using sim::FindSlot;
using sim::Placement;
using sim::WindowSlot;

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
    sim::WindowsChanged();
    sim::Deliver(window, WM_MOVE, 0, sim::ClientOriginParam(w), SimSent);
    if (const WindowSlot* now = FindSlot(window))
        sim::Deliver(window, WM_SIZE, static_cast<WPARAM>(kind),
                     sim::ClientSizeParam(now->window), SimSent);
}

Placement PlacementOf(const RECT& r)
{
    return Placement{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

void SimMinimizeWindow(HWND window)
{
    ChangeState(window, PlacementOf(sim::MinimisedRect(sim::Measures(), sim::ScreenExtent())),
                SIZE_MINIMIZED);
}

void SimMaximizeWindow(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return;
    const RECT to = sim::MaximisedRect(sim::Measures(), slot->window.style, sim::ScreenExtent());
    ChangeState(window, PlacementOf(to), SIZE_MAXIMIZED);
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

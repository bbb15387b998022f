// The default window procedure, and the behaviour of the two system
// control classes, which have no procedure of their own here.
#include "platform/sim/windows_shared.h"

#include <string.h>

namespace {

using sim::SameName;

// The default procedure's brush for the controls' colour messages, the
// dialog face; picked to be recognisable in a listing.
const uintptr_t DialogFaceBrush = 0x6F00;

bool IsStaticBitmap(const SimWindow& w)
{
    return SameName(w.className, "STATIC") && (w.style & SS_TYPEMASK) == SS_BITMAP;
}

bool IsPushButton(const SimWindow& w)
{
    return SameName(w.className, "BUTTON") && (w.style & BS_TYPEMASK) == BS_PUSHBUTTON;
}

// WM_GETTEXT: as much of the text as the buffer holds with its terminator;
// the number of characters copied.
LRESULT CopyTextOut(const SimWindow& w, WPARAM capacity, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || capacity == 0)
        return 0;
    size_t length = strlen(w.text);
    if (length > capacity - 1)
        length = capacity - 1;
    memcpy(out, w.text, length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

// The background is erased only with a brush of the window's class.
BOOL HasBackground(const SimWindow& w)
{
    const WNDCLASSEXA* windowClass = sim::FindClassRecord(w.className);
    return windowClass != nullptr && windowClass->hbrBackground != nullptr;
}

LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const sim::WindowSlot* slot = sim::FindSlot(window);
    if (slot == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST:
        return sim::HitTest(window, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(strlen(slot->window.text));
    case WM_GETTEXT:
        return CopyTextOut(slot->window, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_ERASEBKGND:
        return HasBackground(slot->window);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return static_cast<LRESULT>(DialogFaceBrush);
    case WM_CLOSE:
        sim::DestroyByRequest(window);
        return 0;
    }
    return 0;
}

}  // namespace

namespace sim {

LRESULT SystemControl(SimWindow& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        w.font = reinterpret_cast<HFONT>(wParam);
        w.fontRedraw = LOWORD(lParam) != 0;
        return 0;
    case STM_SETIMAGE: {
        if (!IsStaticBitmap(w) || wParam != IMAGE_BITMAP)
            return 0;
        const HBITMAP previous = w.image;
        w.image = reinterpret_cast<HBITMAP>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_LBUTTONUP:
        if (IsPushButton(w))
            Deliver(w.parent, WM_COMMAND, MAKEWPARAM(w.id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(w.handle), SimSent);
        return 0;
    }
    return 0;
}

}  // namespace sim

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const sim::LoggedCall call =
        sim::BeginMessageCall(CallDefWindowProcA, window, message, wParam, lParam);
    const LRESULT result = DefaultProcedure(window, message, wParam, lParam);
    sim::EndCall(call, result);
    return result;
}

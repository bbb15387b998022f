// Window classes and windows: creation with its messages, destruction of a
// window with its children, texts, visibility, geometry, and the behaviour
// of the two system control classes.
#include "platform/sim/sim_state.h"

#include <string.h>

using sim::SameName;

namespace {

const int ClassCapacity = 8;
const int WindowCapacity = 64;  // fits the slot number in the handle's low byte
const int FrameBorder = 4;      // with WS_THICKFRAME
const int CaptionHeight = 19;   // with WS_CAPTION

struct ClassSlot {
    bool used;
    char name[32];
    WNDCLASSEXA record;
};

struct WindowSlot {
    bool live;
    bool destroying;      // DestroyWindow is under way for it
    uintptr_t generation;  // counts the slot's uses; never reset
    SimWindow window;
};

ClassSlot Classes[ClassCapacity];
WindowSlot Windows[WindowCapacity];
unsigned NextSerial;

bool IsSystemClass(const char* name)
{
    return SameName(name, "BUTTON") || SameName(name, "STATIC");
}

ClassSlot* FindClass(const char* name)
{
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (ClassSlot& slot : Classes) {
        if (slot.used && SameName(slot.name, name))
            return &slot;
    }
    return nullptr;
}

HWND HandleOf(int index, uintptr_t generation)
{
    return reinterpret_cast<HWND>((generation << 8) | static_cast<uintptr_t>(index + 1));
}

WindowSlot* Find(HWND window)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(window);
    const uintptr_t index = (value & 0xFF) - 1;
    if (window == nullptr || index >= static_cast<uintptr_t>(WindowCapacity))
        return nullptr;
    WindowSlot& slot = Windows[index];
    return slot.live && slot.window.handle == window ? &slot : nullptr;
}

WindowSlot* FreeSlot()
{
    for (WindowSlot& slot : Windows) {
        if (!slot.live)
            return &slot;
    }
    return nullptr;
}

bool IsTopLevel(const SimWindow& w)
{
    return (w.style & WS_CHILD) == 0;
}

int Border(const SimWindow& w)
{
    return IsTopLevel(w) && (w.style & WS_THICKFRAME) != 0 ? FrameBorder : 0;
}

int Caption(const SimWindow& w)
{
    return IsTopLevel(w) && (w.style & WS_CAPTION) == WS_CAPTION ? CaptionHeight : 0;
}

int AtLeastZero(int value)
{
    return value < 0 ? 0 : value;
}

LPARAM ClientSizeParam(const SimWindow& w)
{
    return MAKELPARAM(AtLeastZero(w.width - 2 * Border(w)),
                      AtLeastZero(w.height - 2 * Border(w) - Caption(w)));
}

LPARAM ClientOriginParam(const SimWindow& w)
{
    return MAKELPARAM(w.x + Border(w), w.y + Border(w) + Caption(w));
}

// Top-left corner of the window on the screen.
POINT ScreenCorner(const SimWindow& w)
{
    POINT corner = {w.x, w.y};
    if (const WindowSlot* parent = Find(w.parent)) {
        const POINT parentCorner = ScreenCorner(parent->window);
        corner.x += parentCorner.x + Border(parent->window);
        corner.y += parentCorner.y + Border(parent->window) + Caption(parent->window);
    }
    return corner;
}

// The first child still there and not already on its way out.
WindowSlot* FirstRemainingChild(HWND parent)
{
    WindowSlot* first = nullptr;
    for (WindowSlot& slot : Windows) {
        if (slot.live && !slot.destroying && slot.window.parent == parent &&
            (first == nullptr || slot.window.serial < first->window.serial))
            first = &slot;
    }
    return first;
}

bool IsStaticBitmap(const SimWindow& w)
{
    return SameName(w.className, "STATIC") && (w.style & SS_TYPEMASK) == SS_BITMAP;
}

bool IsPushButton(const SimWindow& w)
{
    return SameName(w.className, "BUTTON") && (w.style & BS_TYPEMASK) == BS_PUSHBUTTON;
}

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
            sim::Deliver(w.parent, WM_COMMAND, MAKEWPARAM(w.id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(w.handle), SimSent);
        return 0;
    }
    return 0;
}

bool ParentAcceptable(DWORD style, HWND parent)
{
    if (parent != nullptr)
        return Find(parent) != nullptr;
    return (style & WS_CHILD) == 0;  // a child needs a parent
}

HWND CreateNow(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
               int width, int height, HWND parent, HMENU menu, HINSTANCE instance)
{
    const ClassSlot* windowClass = FindClass(className);
    if (!ParentAcceptable(style, parent))
        return nullptr;
    if (windowClass == nullptr && (className == nullptr || IS_INTRESOURCE(className) ||
                                   !IsSystemClass(className)))
        return nullptr;
    WindowSlot* slot = FreeSlot();
    if (slot == nullptr) {
        sim::Fault("more windows at once than the simulation holds");
        return nullptr;
    }
    const int index = static_cast<int>(slot - Windows);
    *slot = WindowSlot{true, false, slot->generation + 1, SimWindow()};
    SimWindow& w = slot->window;
    w.handle = HandleOf(index, slot->generation);
    sim::KeepText(w.className, sizeof w.className, className);
    w.procedure = windowClass != nullptr ? windowClass->record.lpfnWndProc : nullptr;
    sim::KeepText(w.text, sizeof w.text, windowName);
    w.style = style;
    w.exStyle = exStyle;
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    w.parent = parent;
    w.id = reinterpret_cast<UINT_PTR>(menu);
    w.instance = instance;
    w.visible = (style & WS_VISIBLE) != 0;
    w.serial = ++NextSerial;
    if (w.procedure == nullptr)
        return w.handle;

    const HWND handle = w.handle;
    if (sim::Deliver(handle, WM_CREATE, 0, 0, SimSent) == -1) {
        sim::DestroyNow(handle);
        return nullptr;
    }
    if (const WindowSlot* now = Find(handle))
        sim::Deliver(handle, WM_SIZE, SIZE_RESTORED, ClientSizeParam(now->window), SimSent);
    if (const WindowSlot* now = Find(handle))
        sim::Deliver(handle, WM_MOVE, 0, ClientOriginParam(now->window), SimSent);
    return Find(handle) != nullptr ? handle : nullptr;
}

}  // namespace

namespace sim {

LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, SimRoute route)
{
    WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return 0;
    if (slot->window.procedure == nullptr)
        return SystemControl(slot->window, message, wParam, lParam);
    const WNDPROC procedure = slot->window.procedure;
    const LoggedDelivery delivery = BeginDelivery(window, message, wParam, lParam, route);
    const LRESULT result = procedure(window, message, wParam, lParam);
    EndDelivery(delivery, result);
    return result;
}

bool WindowExists(HWND window)
{
    return Find(window) != nullptr;
}

// The window hears of its end first, then its children go, then it does.
void DestroyNow(HWND window)
{
    WindowSlot* slot = Find(window);
    if (slot == nullptr || slot->destroying)
        return;
    slot->destroying = true;
    Deliver(window, WM_DESTROY, 0, 0, SimSent);
    while (WindowSlot* child = FirstRemainingChild(window))
        DestroyNow(child->window.handle);
    slot->live = false;
}

void ResetWindows()
{
    for (ClassSlot& slot : Classes)
        slot = ClassSlot();
    for (WindowSlot& slot : Windows) {
        slot.live = false;
        slot.destroying = false;
    }
}

}  // namespace sim

using namespace sim;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    const LoggedCall call = BeginCall(CallRegisterClassExA);
    if (windowClass == nullptr) {
        EndCall(call, 0);
        return 0;
    }
    call.entry->classRecord = *windowClass;
    call.entry->style = windowClass->style;
    call.entry->instance = windowClass->hInstance;
    call.entry->hasName =
        KeepText(call.entry->name, sizeof call.entry->name, windowClass->lpszClassName);
    ATOM atom = 0;
    const char* name = windowClass->lpszClassName;
    if (name != nullptr && !IS_INTRESOURCE(name) && FindClass(name) == nullptr &&
        !IsSystemClass(name)) {
        for (int i = 0; i < ClassCapacity && atom == 0; ++i) {
            if (Classes[i].used)
                continue;
            Classes[i].used = true;
            KeepText(Classes[i].name, sizeof Classes[i].name, name);
            Classes[i].record = *windowClass;
            atom = static_cast<ATOM>(0xC000 + i);
        }
        if (atom == 0)
            Fault("more window classes than the simulation holds");
    }
    EndCall(call, atom);
    return atom;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const LoggedCall call = BeginCall(CallCreateWindowExA);
    SimCall& c = *call.entry;
    c.exStyle = exStyle;
    c.hasName = KeepResourceName(c.name, sizeof c.name, className);
    c.hasText = KeepText(c.text, sizeof c.text, windowName);
    c.style = style;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.parent = parent;
    c.id = reinterpret_cast<UINT_PTR>(menu);
    c.instance = instance;
    c.lParam = reinterpret_cast<LPARAM>(param);
    const HWND window =
        CreateNow(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                  instance);
    if (SimCall* entry = StillLogged(call))
        entry->window = window;
    EndCall(call, reinterpret_cast<LRESULT>(window));
    return window;
}

BOOL WINAPI DestroyWindow(HWND window)
{
    const LoggedCall call = BeginCall(CallDestroyWindow);
    call.entry->window = window;
    const WindowSlot* slot = Find(window);
    const BOOL done = slot != nullptr && !slot->destroying;
    DestroyNow(window);
    EndCall(call, done);
    return done;
}

BOOL WINAPI ShowWindow(HWND window, int command)
{
    const LoggedCall call = BeginCall(CallShowWindow);
    call.entry->window = window;
    call.entry->number = command;
    BOOL wasVisible = FALSE;
    if (WindowSlot* slot = Find(window)) {
        wasVisible = slot->window.visible;
        slot->window.visible = command != SW_HIDE;
    }
    EndCall(call, wasVisible);
    return wasVisible;
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LoggedCall call = BeginMessageCall(CallSendMessageA, window, message, wParam, lParam);
    const LRESULT result = Deliver(window, message, wParam, lParam, SimSent);
    EndCall(call, result);
    return result;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text)
{
    const LoggedCall call = BeginCall(CallSetWindowTextA);
    call.entry->window = window;
    call.entry->hasText = KeepText(call.entry->text, sizeof call.entry->text, text);
    WindowSlot* slot = Find(window);
    if (slot != nullptr)
        KeepText(slot->window.text, sizeof slot->window.text, text);
    EndCall(call, slot != nullptr);
    return slot != nullptr;
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect)
{
    const LoggedCall call = BeginCall(CallGetWindowRect);
    call.entry->window = window;
    const bool found = Find(window) != nullptr && rect != nullptr;
    if (found)
        *rect = SimScreenRect(window);
    EndCall(call, found);
    return found;
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LoggedCall call = BeginMessageCall(CallDefWindowProcA, window, message, wParam, lParam);
    if (message == WM_CLOSE)
        DestroyNow(window);
    EndCall(call, 0);
    return 0;
}

const SimWindow* SimFindWindow(HWND window)
{
    const WindowSlot* slot = Find(window);
    return slot != nullptr ? &slot->window : nullptr;
}

int SimWindowCount()
{
    int count = 0;
    for (const WindowSlot& slot : Windows)
        count += slot.live ? 1 : 0;
    return count;
}

int SimChildren(HWND parent, HWND* children, int capacity)
{
    // Selection by serial: the slots are reused out of creation order.
    int count = 0;
    unsigned after = 0;
    while (parent != nullptr) {
        const WindowSlot* next = nullptr;
        for (const WindowSlot& slot : Windows) {
            if (slot.live && slot.window.parent == parent && slot.window.serial > after &&
                (next == nullptr || slot.window.serial < next->window.serial))
                next = &slot;
        }
        if (next == nullptr)
            break;
        if (count < capacity)
            children[count] = next->window.handle;
        ++count;
        after = next->window.serial;
    }
    return count;
}

RECT SimScreenRect(HWND window)
{
    const WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return RECT{0, 0, 0, 0};
    const POINT corner = ScreenCorner(slot->window);
    return RECT{corner.x, corner.y, corner.x + slot->window.width,
                corner.y + slot->window.height};
}

void SimResizeWindow(HWND window, int width, int height)
{
    WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return;
    slot->window.width = width;
    slot->window.height = height;
    Deliver(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(slot->window), SimSent);
}

void SimMoveWindow(HWND window, int x, int y)
{
    WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return;
    slot->window.x = x;
    slot->window.y = y;
    Deliver(window, WM_MOVE, 0, ClientOriginParam(slot->window), SimSent);
}

LRESULT SimSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Deliver(window, message, wParam, lParam, SimSent);
}

// Window classes and windows: creation with its messages, destruction of a
// window with its children, texts, visibility, geometry and window states,
// the default window procedure, and the behaviour of the two system
// control classes.
#include "platform/sim/sim_state.h"

#include <string.h>

using sim::SameName;

namespace {

const int ClassCapacity = 8;
const int WindowCapacity = 64;  // fits the slot number in the handle's low byte
const int FrameBorder = 4;      // with WS_THICKFRAME
const int CaptionHeight = 19;   // with WS_CAPTION
// The tracking sizes of a top-level window as Wine gives them: at most the
// screen and 12 pixels each way, at least 112 x 27.
const int TrackMargin = 12;
const int SmallestTrackWidth = 112;
const int SmallestTrackHeight = 27;
// Where Wine's desktop keeps a minimised window: a bar at the screen's
// bottom-left corner.
const int IconicWidth = 160;
const int IconicHeight = 24;
// The default procedure's brush for the controls' colour messages, the
// dialog face; picked to be recognisable in a listing.
const uintptr_t DialogFaceBrush = 0x6F00;

// What CreateWindowExA was given: logged as passed, and made into the new
// window.
struct Creation {
    DWORD exStyle;
    LPCSTR className;
    LPCSTR text;
    DWORD style;
    int x, y, width, height;
    HWND parent;
    HMENU menu;
    HINSTANCE instance;
    LPVOID param;
};

struct Placement {
    int x, y, width, height;
};

struct ClassSlot {
    bool used;
    char name[32];
    WNDCLASSEXA record;
};

struct WindowSlot {
    bool live;
    bool destroying;      // DestroyWindow is under way for it
    uintptr_t generation;  // counts the slot's uses; never reset
    Placement restored;    // where a minimised or maximised window goes back to
    SimWindow window;
};

ClassSlot Classes[ClassCapacity];
WindowSlot Windows[WindowCapacity];
unsigned NextSerial;
bool TopLevelRefused;  // set by a test: no top-level window can be made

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

bool IsMinimised(const SimWindow& w)
{
    return w.sizeKind == SIZE_MINIMIZED;
}

// A minimised window has no client area: 0 x 0 at its corner.
LPARAM ClientSizeParam(const SimWindow& w)
{
    if (IsMinimised(w))
        return 0;
    return MAKELPARAM(AtLeastZero(w.width - 2 * Border(w)),
                      AtLeastZero(w.height - 2 * Border(w) - Caption(w)));
}

POINT ClientOrigin(const SimWindow& w)
{
    if (IsMinimised(w))
        return POINT{w.x, w.y};
    return POINT{w.x + Border(w), w.y + Border(w) + Caption(w)};
}

LPARAM ClientOriginParam(const SimWindow& w)
{
    const POINT origin = ClientOrigin(w);
    return MAKELPARAM(origin.x, origin.y);
}

int Clamp(int value, int least, int most)
{
    if (most < least)
        most = least;
    return value < least ? least : value > most ? most : value;
}

// A top-level window's outer size stays within its tracking sizes.
void KeepTrackingSize(SimWindow& w)
{
    if (!IsTopLevel(w))
        return;
    const POINT screen = sim::ScreenExtent();
    w.width = Clamp(w.width, SmallestTrackWidth, screen.x + TrackMargin);
    w.height = Clamp(w.height, SmallestTrackHeight, screen.y + TrackMargin);
}

POINT ClientCornerOnScreen(const SimWindow& w);

// Top-left corner of the window on the screen: a child's place counts from
// its parent's client area.
POINT ScreenCorner(const SimWindow& w)
{
    POINT corner = {w.x, w.y};
    if (const WindowSlot* parent = Find(w.parent)) {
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

bool Creatable(const Creation& c, const ClassSlot* windowClass)
{
    if (!ParentAcceptable(c.style, c.parent))
        return false;
    if (TopLevelRefused && (c.style & WS_CHILD) == 0)
        return false;
    return windowClass != nullptr || (c.className != nullptr && !IS_INTRESOURCE(c.className) &&
                                      IsSystemClass(c.className));
}

// The arguments that the log entry and the new window both keep, under the
// same names in both.
template <typename Record>
void KeepArguments(Record& record, const Creation& c)
{
    record.exStyle = c.exStyle;
    record.style = c.style;
    record.x = c.x;
    record.y = c.y;
    record.width = c.width;
    record.height = c.height;
    record.parent = c.parent;
    record.id = reinterpret_cast<UINT_PTR>(c.menu);
    record.instance = c.instance;
}

void LogCreation(SimCall& entry, const Creation& c)
{
    KeepArguments(entry, c);
    entry.hasName = sim::KeepResourceName(entry.name, sizeof entry.name, c.className);
    entry.hasText = sim::KeepText(entry.text, sizeof entry.text, c.text);
    entry.lParam = reinterpret_cast<LPARAM>(c.param);
}

void MakeWindow(SimWindow& w, const Creation& c, const ClassSlot* windowClass)
{
    KeepArguments(w, c);
    sim::KeepText(w.className, sizeof w.className, c.className);
    sim::KeepText(w.text, sizeof w.text, c.text);
    w.procedure = windowClass != nullptr ? windowClass->record.lpfnWndProc : nullptr;
    w.visible = (c.style & WS_VISIBLE) != 0;
    w.sizeKind = SIZE_RESTORED;
    w.serial = ++NextSerial;
    KeepTrackingSize(w);
}

// A child's parent hears of the child's creation and of its destruction by
// DestroyWindow, with the event and the child's identifier.
void NotifyParent(HWND child, UINT event)
{
    const WindowSlot* slot = Find(child);
    if (slot == nullptr || IsTopLevel(slot->window))
        return;
    sim::Deliver(slot->window.parent, WM_PARENTNOTIFY, MAKEWPARAM(event, slot->window.id),
                 reinterpret_cast<LPARAM>(child), SimSent);
}

// The messages of a creation in the platform's order; a window that its
// procedure refuses is gone afterwards. The creation messages carry no
// creation record here: their lParam is 0.
void AnnounceCreation(HWND handle)
{
    const bool ownProcedure = Find(handle)->window.procedure != nullptr;
    if (ownProcedure && sim::Deliver(handle, WM_NCCREATE, 0, 0, SimSent) == FALSE) {
        if (WindowSlot* refused = Find(handle))
            refused->live = false;  // no WM_DESTROY: the window never was
        return;
    }
    if (ownProcedure && sim::Deliver(handle, WM_CREATE, 0, 0, SimSent) == -1) {
        sim::DestroyNow(handle);
        return;
    }
    NotifyParent(handle, WM_CREATE);
    if (!ownProcedure)
        return;
    if (const WindowSlot* now = Find(handle))
        sim::Deliver(handle, WM_SIZE, SIZE_RESTORED, ClientSizeParam(now->window), SimSent);
    if (const WindowSlot* now = Find(handle))
        sim::Deliver(handle, WM_MOVE, 0, ClientOriginParam(now->window), SimSent);
}

HWND CreateNow(const Creation& c)
{
    const ClassSlot* windowClass = FindClass(c.className);
    if (!Creatable(c, windowClass))
        return nullptr;
    WindowSlot* slot = FreeSlot();
    if (slot == nullptr) {
        sim::Fault("more windows at once than the simulation holds");
        return nullptr;
    }
    const int index = static_cast<int>(slot - Windows);
    *slot = WindowSlot{true, false, slot->generation + 1, Placement(), SimWindow()};
    slot->window.handle = HandleOf(index, slot->generation);
    MakeWindow(slot->window, c, windowClass);
    const HWND handle = slot->window.handle;
    AnnounceCreation(handle);
    return Find(handle) != nullptr ? handle : nullptr;
}

// DestroyWindow's way, also the default procedure's on WM_CLOSE: a child
// tells its parent first.
void DestroyByRequest(HWND window)
{
    NotifyParent(window, WM_DESTROY);
    sim::DestroyNow(window);
}

// Where a screen point falls on a window, as WM_NCHITTEST answers; the
// frame is one part, its sizing edges not told apart.
LRESULT HitTest(HWND window, LPARAM lParam)
{
    const RECT outer = SimScreenRect(window);
    const SimWindow& w = Find(window)->window;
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
    const ClassSlot* windowClass = FindClass(w.className);
    return windowClass != nullptr && windowClass->record.hbrBackground != nullptr;
}

LRESULT DefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST:
        return HitTest(window, lParam);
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
        DestroyByRequest(window);
        return 0;
    }
    return 0;
}

// Puts a top-level window where a state change takes it and tells its
// procedure: WM_MOVE with the client origin, then WM_SIZE with the kind.
void ChangeState(HWND window, const Placement& to, int kind)
{
    WindowSlot* slot = Find(window);
    if (slot == nullptr || !IsTopLevel(slot->window))
        return;
    SimWindow& w = slot->window;
    if (w.sizeKind == SIZE_RESTORED)
        slot->restored = Placement{w.x, w.y, w.width, w.height};
    w.x = to.x;
    w.y = to.y;
    w.width = to.width;
    w.height = to.height;
    w.sizeKind = kind;
    sim::Deliver(window, WM_MOVE, 0, ClientOriginParam(w), SimSent);
    if (const WindowSlot* now = Find(window))
        sim::Deliver(window, WM_SIZE, static_cast<WPARAM>(kind), ClientSizeParam(now->window),
                     SimSent);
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
    TopLevelRefused = false;
}

HWND WindowAt(POINT point)
{
    const WindowSlot* found = nullptr;
    for (const WindowSlot& slot : Windows) {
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
    const WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return screen;
    const POINT client = ClientCornerOnScreen(slot->window);
    return POINT{screen.x - client.x, screen.y - client.y};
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
    const Creation creation = {exStyle, className, windowName, style, x,        y,
                               width,   height,    parent,     menu,  instance, param};
    const LoggedCall call = BeginCall(CallCreateWindowExA);
    LogCreation(*call.entry, creation);
    const HWND window = CreateNow(creation);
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
    DestroyByRequest(window);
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
    const LRESULT result = DefaultProcedure(window, message, wParam, lParam);
    EndCall(call, result);
    return result;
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
    SimWindow& w = slot->window;
    w.width = width;
    w.height = height;
    w.sizeKind = SIZE_RESTORED;
    KeepTrackingSize(w);
    Deliver(window, WM_SIZE, SIZE_RESTORED, ClientSizeParam(w), SimSent);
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

void SimMinimizeWindow(HWND window)
{
    const POINT screen = ScreenExtent();
    ChangeState(window, Placement{0, screen.y - IconicHeight, IconicWidth, IconicHeight},
                SIZE_MINIMIZED);
}

// The whole screen for the client area and caption; the frame beyond it.
void SimMaximizeWindow(HWND window)
{
    const WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return;
    const int border = Border(slot->window);
    const POINT screen = ScreenExtent();
    ChangeState(window, Placement{-border, -border, screen.x + 2 * border, screen.y + 2 * border},
                SIZE_MAXIMIZED);
}

void SimRestoreWindow(HWND window)
{
    const WindowSlot* slot = Find(window);
    if (slot == nullptr)
        return;
    const SimWindow& w = slot->window;
    const Placement to =
        w.sizeKind == SIZE_RESTORED ? Placement{w.x, w.y, w.width, w.height} : slot->restored;
    ChangeState(window, to, SIZE_RESTORED);
}

void SimSetTopLevelRefused(bool refused)
{
    TopLevelRefused = refused;
}

LRESULT SimSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Deliver(window, message, wParam, lParam, SimSent);
}

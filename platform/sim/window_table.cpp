// The windows themselves: their table and handles, creation with its
// messages, destruction of a window with its children, texts, visibility,
// and the delivery of messages to them.
#include "platform/sim/windows_shared.h"

using sim::FindSlot;
using sim::WindowSlot;

namespace sim {

// A slot's index is the low byte of its window's handle, less one, so the capacity must stay at
// 255 or below. A dead slot keeps its old contents until CreateNow refills it, so test live before
// trusting the rest.
WindowSlot WindowSlots[WindowCapacity];

}  // namespace sim

namespace {

using sim::WindowSlots;

// Incremented before use, so the first window gets 1 and SimChildren can start its search from 0.
// ResetWindows leaves it running.
unsigned NextSerial;
bool TopLevelRefused;  // set by a test: no top-level window can be made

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

HWND HandleOf(int index, uintptr_t generation)
{
    // Index 2 in generation 5 gives 0x503. Adding 1 to the index keeps the low byte from being
    // zero, so no handle is null; the generation tells apart windows that used the same slot one
    // after another.
    return reinterpret_cast<HWND>((generation << 8) | static_cast<uintptr_t>(index + 1));
}

WindowSlot* FreeSlot()
{
    for (WindowSlot& slot : WindowSlots) {
        if (!slot.live)
            return &slot;
    }
    return nullptr;
}

// The first child still there and not already on its way out.
WindowSlot* FirstRemainingChild(HWND parent)
{
    // Picks the lowest serial, so children go in creation order. Skipping those marked destroying
    // keeps the loop in DestroyNow finite: for such a child DestroyNow returns at once and leaves
    // it live.
    WindowSlot* first = nullptr;
    for (WindowSlot& slot : WindowSlots) {
        if (slot.live && !slot.destroying && slot.window.parent == parent &&
            (first == nullptr || slot.window.serial < first->window.serial))
            first = &slot;
    }
    return first;
}

bool ParentAcceptable(DWORD style, HWND parent)
{
    if (parent != nullptr)
        return FindSlot(parent) != nullptr;
    return (style & WS_CHILD) == 0;  // a child needs a parent
}

bool Creatable(const Creation& c, const WNDCLASSEXA* windowClass)
{
    if (!ParentAcceptable(c.style, c.parent))
        return false;
    if (TopLevelRefused && (c.style & WS_CHILD) == 0)
        return false;
    // A registered class comes first, then the system classes. The IS_INTRESOURCE test has to
    // precede IsSystemClass, which would otherwise read a small number as the address of a string.
    return windowClass != nullptr || (c.className != nullptr && !IS_INTRESOURCE(c.className) &&
                                      sim::IsSystemClass(c.className));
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
    // The menu argument doubles as the child's identifier, which NotifyParent later passes on.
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

void MakeWindow(SimWindow& w, const Creation& c, const WNDCLASSEXA* windowClass)
{
    KeepArguments(w, c);
    sim::KeepText(w.className, sizeof w.className, c.className);
    sim::KeepText(w.text, sizeof w.text, c.text);
    // A null procedure marks a system control; Deliver and AnnounceCreation branch on it.
    w.procedure = windowClass != nullptr ? windowClass->lpfnWndProc : nullptr;
    w.visible = (c.style & WS_VISIBLE) != 0;
    w.sizeKind = SIZE_RESTORED;
    w.serial = ++NextSerial;
    // Works on the style and size stored above, so it comes last; the log entry, filled
    // separately, keeps the size as requested.
    sim::KeepTrackingSize(w);
}

// A child's parent hears of the child's creation and of its destruction by
// DestroyWindow, with the event and the child's identifier.
void NotifyParent(HWND child, UINT event)
{
    const WindowSlot* slot = FindSlot(child);
    if (slot == nullptr || sim::IsTopLevel(slot->window))
        return;
    // The event is the low word and the identifier's low 16 bits the high word: WM_CREATE (1) for
    // child 7 gives 0x00070001.
    sim::Deliver(slot->window.parent, WM_PARENTNOTIFY, MAKEWPARAM(event, slot->window.id),
                 reinterpret_cast<LPARAM>(child), SimSent);
}

// The messages of a creation in the platform's order; a window that its
// procedure refuses is gone afterwards. The creation messages carry no
// creation record here: their lParam is 0.
void AnnounceCreation(HWND handle)
{
    // No null check: CreateNow has just filled this slot. After the first delivery that no longer
    // holds, since a procedure may destroy its own window, so each later step looks the handle up
    // again.
    const bool ownProcedure = FindSlot(handle)->window.procedure != nullptr;
    if (ownProcedure && sim::Deliver(handle, WM_NCCREATE, 0, 0, SimSent) == FALSE) {
        if (WindowSlot* refused = FindSlot(handle))
            refused->live = false;  // no WM_DESTROY: the window never was
        return;
    }
    if (ownProcedure && sim::Deliver(handle, WM_CREATE, 0, 0, SimSent) == -1) {
        // DestroyNow rather than DestroyByRequest: the parent has not been told of the creation
        // yet, so it is not told of an end either.
        sim::DestroyNow(handle);
        return;
    }
    NotifyParent(handle, WM_CREATE);
    if (!ownProcedure)
        return;
    if (const WindowSlot* now = FindSlot(handle))
        sim::Deliver(handle, WM_SIZE, SIZE_RESTORED, sim::ClientSizeParam(now->window), SimSent);
    // The fresh lookup also picks up a position changed while WM_SIZE was handled.
    if (const WindowSlot* now = FindSlot(handle))
        sim::Deliver(handle, WM_MOVE, 0, sim::ClientOriginParam(now->window), SimSent);
}

HWND CreateNow(const Creation& c)
{
    const WNDCLASSEXA* windowClass = sim::FindClassRecord(c.className);
    if (!Creatable(c, windowClass))
        return nullptr;
    WindowSlot* slot = FreeSlot();
    if (slot == nullptr) {
        sim::Fault("more windows at once than the simulation holds");
        return nullptr;
    }
    const int index = static_cast<int>(slot - WindowSlots);
    *slot = WindowSlot{true, false, slot->generation + 1, sim::Placement(), SimWindow()};
    // Slot 0 on its first use has generation 1 and so the handle 0x101; on its next use, 0x201.
    slot->window.handle = HandleOf(index, slot->generation);
    MakeWindow(slot->window, c, windowClass);
    // Copied out because the slot may be emptied and refilled by another window while the creation
    // messages run. The final lookup then fails on the generation and the caller gets null.
    const HWND handle = slot->window.handle;
    AnnounceCreation(handle);
    return FindSlot(handle) != nullptr ? handle : nullptr;
}

}  // namespace

namespace sim {

WindowSlot* FindSlot(HWND window)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(window);
    const uintptr_t index = (value & 0xFF) - 1;
    // A low byte of 0 wraps round to a huge index, so this one comparison rejects both ends of the
    // range.
    if (window == nullptr || index >= static_cast<uintptr_t>(WindowCapacity))
        return nullptr;
    WindowSlot& slot = WindowSlots[index];
    // Once slot 2 has been reused, an old 0x503 no longer equals the stored 0x603 and finds
    // nothing.
    return slot.live && slot.window.handle == window ? &slot : nullptr;
}

// DestroyWindow's way, also the default procedure's on WM_CLOSE: a child
// tells its parent first.
void DestroyByRequest(HWND window)
{
    // Has to come first, as the lookup fails once the window is gone. Children that fall with
    // their parent go through DestroyNow alone and send no such notice.
    NotifyParent(window, WM_DESTROY);
    DestroyNow(window);
}

LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam, SimRoute route)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr)
        return 0;
    if (slot->window.procedure == nullptr)
        return SystemControl(slot->window, message, wParam, lParam);
    // The slot is not touched after the procedure has run, because the window may be gone by then.
    // Messages to system controls leave above and are not logged as deliveries.
    const WNDPROC procedure = slot->window.procedure;
    const LoggedDelivery delivery = BeginDelivery(window, message, wParam, lParam, route);
    const LRESULT result = procedure(window, message, wParam, lParam);
    EndDelivery(delivery, result);
    return result;
}

bool WindowExists(HWND window)
{
    return FindSlot(window) != nullptr;
}

// The window hears of its end first, then its children go, then it does.
void DestroyNow(HWND window)
{
    WindowSlot* slot = FindSlot(window);
    if (slot == nullptr || slot->destroying)
        return;
    // Set before WM_DESTROY goes out, so that a procedure destroying its window again in answer
    // does not start a second round. The slot stays live meanwhile, so the handle still works and
    // the slot cannot be reused.
    slot->destroying = true;
    Deliver(window, WM_DESTROY, 0, 0, SimSent);
    // Searches afresh each time, since a child's procedure may destroy its siblings or create new
    // ones.
    while (WindowSlot* child = FirstRemainingChild(window))
        DestroyNow(child->window.handle);
    slot->live = false;
}

void ResetWindows()
{
    ResetClasses();
    // Sends no messages. Generations are kept, so a handle from before the reset does not match a
    // window made after it.
    for (WindowSlot& slot : WindowSlots) {
        slot.live = false;
        slot.destroying = false;
    }
    TopLevelRefused = false;
}

}  // namespace sim

using namespace sim;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const Creation creation = {exStyle, className, windowName, style, x,        y,
                               width,   height,    parent,     menu,  instance, param};
    const LoggedCall call = BeginCall(CallCreateWindowExA);
    LogCreation(*call.entry, creation);
    const HWND window = CreateNow(creation);
    // The creation messages may have run code that cleared the log, so the entry is asked for
    // again instead of written through call.entry.
    if (SimCall* entry = StillLogged(call))
        entry->window = window;
    EndCall(call, reinterpret_cast<LRESULT>(window));
    return window;
}

BOOL WINAPI DestroyWindow(HWND window)
{
    const LoggedCall call = BeginCall(CallDestroyWindow);
    call.entry->window = window;
    const WindowSlot* slot = FindSlot(window);
    // Worked out beforehand, because afterwards the slot is no longer live. A window already on
    // its way out counts as a failure.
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
    if (WindowSlot* slot = FindSlot(window)) {
        wasVisible = slot->window.visible;
        // Commands other than SW_HIDE just make the window visible; sizeKind stays as it is and no
        // message is sent.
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
    WindowSlot* slot = FindSlot(window);
    if (slot != nullptr)
        KeepText(slot->window.text, sizeof slot->window.text, text);
    EndCall(call, slot != nullptr);
    return slot != nullptr;
}

const SimWindow* SimFindWindow(HWND window)
{
    const WindowSlot* slot = FindSlot(window);
    // Points into the table, so a pointer kept past the window's end may come to show a later
    // window in the same slot.
    return slot != nullptr ? &slot->window : nullptr;
}

int SimWindowCount()
{
    int count = 0;
    // A window still being destroyed is counted, as its slot is live until the end.
    for (const WindowSlot& slot : WindowSlots)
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
        for (const WindowSlot& slot : WindowSlots) {
            if (slot.live && slot.window.parent == parent && slot.window.serial > after &&
                (next == nullptr || slot.window.serial < next->window.serial))
                next = &slot;
        }
        if (next == nullptr)
            break;
        // Counting goes on past the capacity: with three children and room for two, the first two
        // are stored and 3 is returned. A null parent gives 0.
        if (count < capacity)
            children[count] = next->window.handle;
        ++count;
        after = next->window.serial;
    }
    return count;
}

void SimSetTopLevelRefused(bool refused)
{
    // Stays in force until set again or until ResetWindows; Creatable applies it to styles without
    // WS_CHILD.
    TopLevelRefused = refused;
}

LRESULT SimSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unlike SendMessageA, this logs no call, only the delivery to a window with its own
    // procedure.
    return Deliver(window, message, wParam, lParam, SimSent);
}

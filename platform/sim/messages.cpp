// The thread's message queue, the quit flag, the message loop calls, the
// movement that the platform makes for a window newly under the cursor, or
// changed under it, and the modal loop of a message box.
#include "platform/sim/sim_state.h"

namespace {

const int QueueCapacity = 256;
const int DeepestBox = 8;  // a box action that keeps opening boxes is a test fault

MSG Queue[QueueCapacity];  // a ring: First is the oldest of Queued messages
int First;
int Queued;
DWORD Ticks;  // message times: one tick per posted message

bool QuitPosted;
int QuitCode;

int BoxesOpen;
SimBoxAction BoxAction;
SimIdleAction IdleAction;
HWND UnderCursor;  // the window the loop last found under the cursor
// A window has moved, been resized or changed state since the loop last
// told the window under the cursor, on a platform whose still cursor
// hears of that.
bool WindowsChangedUnderCursor;

// A mouse event of the user's: where it happens and the message it makes.
struct MouseInput {
    POINT place;
    UINT message;
    WPARAM keys;
};
const int InputCapacity = 16;
// A mouse message over the frame or caption is its client twin less this.
const UINT NonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
MouseInput Input[InputCapacity];
int InputQueued;

MSG Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, ++Ticks, sim::CursorPos()};
}

bool Post(const MSG& message)
{
    if (Queued == QueueCapacity) {
        sim::Fault("more posted messages than the queue holds");
        return false;
    }
    Queue[(First + Queued) % QueueCapacity] = message;
    ++Queued;
    return true;
}

bool NextIsQuit()
{
    return Queued > 0 && Queue[First].message == WM_QUIT;
}

bool Take(MSG* message)
{
    if (Queued == 0)
        return false;
    *message = Queue[First];
    First = (First + 1) % QueueCapacity;
    --Queued;
    return true;
}

// The message that GetMessageA returns 0 for.
bool TakeQuit(MSG* message)
{
    if (!QuitPosted)
        return false;
    QuitPosted = false;
    *message = Message(nullptr, WM_QUIT, static_cast<WPARAM>(QuitCode), 0);
    return true;
}

// The platform asks the window under the cursor where the cursor is, sets
// the cursor for that part and the mouse message, and posts the message:
// over the client area in client coordinates, over the frame or caption
// as its non-client twin with the part and the screen point; nothing
// where the window has no part. True if it posted one.
bool TellWindowUnderCursor(UINT mouseMessage, WPARAM keys)
{
    const POINT cursor = sim::CursorPos();
    const HWND window = sim::WindowAt(cursor);
    UnderCursor = window;
    if (window == nullptr)
        return false;
    const LPARAM screen = MAKELPARAM(cursor.x, cursor.y);
    const LRESULT part = sim::Deliver(window, WM_NCHITTEST, 0, screen, SimSent);
    if (!sim::WindowExists(window))
        return false;
    sim::Deliver(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(part, mouseMessage), SimSent);
    if (!sim::WindowExists(window) || part == HTNOWHERE)
        return false;
    if (part != HTCLIENT)
        return Post(Message(window, mouseMessage - NonClientOffset, static_cast<WPARAM>(part),
                            screen));
    const POINT client = sim::ClientPoint(window, cursor);
    return Post(Message(window, mouseMessage, keys, MAKELPARAM(client.x, client.y)));
}

// The user's mouse input not yet taken, oldest first.
bool TakeInput()
{
    if (InputQueued == 0)
        return false;
    const MouseInput input = Input[0];
    for (int i = 1; i < InputQueued; ++i)
        Input[i - 1] = Input[i];
    --InputQueued;
    sim::SetCursor(input.place);
    TellWindowUnderCursor(input.message, input.keys);
    return true;
}

// When the window under the cursor has changed since the loop last looked,
// or, where the platform says so, windows have changed under it, it hears
// of the cursor as of a movement.
bool NoticeCursor()
{
    if (sim::WindowAt(sim::CursorPos()) == UnderCursor && !WindowsChangedUnderCursor)
        return false;
    WindowsChangedUnderCursor = false;
    return TellWindowUnderCursor(WM_MOUSEMOVE, 0);
}

// What any loop of the thread does once its posted messages and the quit
// are taken: the user's next mouse event, or else a look under the cursor.
// True if either happened.
bool TakeMouse()
{
    return TakeInput() || NoticeCursor();
}

bool Fetch(MSG* message)
{
    bool idled = false;
    for (;;) {
        if (Take(message))
            return message->message != WM_QUIT;
        if (TakeQuit(message))
            return false;
        if (TakeMouse())
            continue;
        if (IdleAction == nullptr || idled)
            break;
        idled = true;
        IdleAction();
    }
    sim::Fault("GetMessageA waited on an empty queue with no quit posted");
    *message = Message(nullptr, WM_QUIT, SimStarvedQuitCode, 0);
    return false;
}

// A message box's own loop: it takes every posted message of the thread
// and the user's mouse input, as the program's loop does, and leaves a quit
// for the loop outside. False when it stopped at a quit.
bool PumpWhileOpen()
{
    MSG message;
    while (!NextIsQuit()) {
        if (Take(&message))
            sim::Deliver(message.hwnd, message.message, message.wParam, message.lParam,
                         SimPosted);
        else if (QuitPosted || !TakeMouse())
            return !QuitPosted;
    }
    return false;
}

void LogMessage(const sim::LoggedCall& call, const MSG& message)
{
    if (SimCall* entry = sim::StillLogged(call)) {
        entry->window = message.hwnd;
        entry->message = message.message;
        entry->wParam = message.wParam;
        entry->lParam = message.lParam;
    }
}

}  // namespace

namespace sim {

int OpenBoxes()
{
    return BoxesOpen;
}

void WindowsChanged()
{
    if (sim::Measures().stillCursorHearsOfChanges)
        WindowsChangedUnderCursor = true;
}

void ResetMessages()
{
    First = 0;
    Queued = 0;
    QuitPosted = false;
    QuitCode = 0;
    BoxesOpen = 0;
    BoxAction = nullptr;
    IdleAction = nullptr;
    UnderCursor = nullptr;
    WindowsChangedUnderCursor = false;
    InputQueued = 0;
}

}  // namespace sim

using namespace sim;

void WINAPI PostQuitMessage(int exitCode)
{
    const LoggedCall call = BeginCall(CallPostQuitMessage);
    call.entry->number = exitCode;
    QuitPosted = true;
    QuitCode = exitCode;
    EndCall(call, 0);
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last)
{
    const LoggedCall call = BeginCall(CallGetMessageA);
    if (window != nullptr || first != 0 || last != 0)
        Fault("GetMessageA with a filter is not simulated");
    if (message == nullptr) {
        Fault("GetMessageA without a message record");
        EndCall(call, FALSE);
        return FALSE;
    }
    const BOOL got = Fetch(message);
    LogMessage(call, *message);
    EndCall(call, got);
    return got;
}

BOOL WINAPI TranslateMessage(const MSG* message)
{
    const LoggedCall call = BeginCall(CallTranslateMessage);
    if (message != nullptr)
        LogMessage(call, *message);
    EndCall(call, FALSE);  // no key messages: nothing to translate
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* message)
{
    const LoggedCall call = BeginCall(CallDispatchMessageA);
    LRESULT result = 0;
    if (message != nullptr) {
        LogMessage(call, *message);
        result = Deliver(message->hwnd, message->message, message->wParam, message->lParam,
                         SimPosted);
    }
    EndCall(call, result);
    return result;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const LoggedCall call = BeginCall(CallMessageBoxA);
    SimCall& c = *call.entry;
    c.window = owner;
    c.hasText = KeepText(c.text, sizeof c.text, text);
    c.hasName = KeepText(c.name, sizeof c.name, caption);
    c.number = static_cast<int>(type);
    ++BoxesOpen;
    const bool tooDeep = BoxesOpen > DeepestBox;
    if (tooDeep)
        Fault("message boxes nested deeper than the simulation allows");
    // The box appearing is a change of windows under the cursor: where the
    // platform tells of that, the box's loop takes the movement it makes
    // before the user can act in the box. Then the user acts, the loop
    // takes what that made, and the user acts again until they press OK.
    WindowsChanged();
    bool more = !Measures().stillCursorHearsOfChanges || PumpWhileOpen();
    while (more) {
        more = !tooDeep && BoxAction != nullptr && BoxAction(BoxesOpen);
        more = PumpWhileOpen() && more;
    }
    --BoxesOpen;
    EndCall(call, IDOK);
    return IDOK;
}

void SimSetMessageBoxAction(SimBoxAction action)
{
    BoxAction = action;
}

void SimSetIdleAction(SimIdleAction action)
{
    IdleAction = action;
}

bool SimPostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !WindowExists(window))
        return false;
    return Post(Message(window, message, wParam, lParam));
}

static void QueueInput(int x, int y, UINT message, WPARAM keys)
{
    if (InputQueued == InputCapacity) {
        Fault("more mouse input than the simulation holds");
        return;
    }
    Input[InputQueued++] = MouseInput{POINT{x, y}, message, keys};
}

void SimMoveMouse(int x, int y)
{
    QueueInput(x, y, WM_MOUSEMOVE, 0);
}

void SimPressLeftButton(int x, int y)
{
    SimMoveMouse(x, y);
    QueueInput(x, y, WM_LBUTTONDOWN, MK_LBUTTON);
    QueueInput(x, y, WM_LBUTTONUP, 0);
}

void SimClickButton(HWND button)
{
    SimPostMessage(button, WM_LBUTTONDOWN, 0, 0);
    SimPostMessage(button, WM_LBUTTONUP, 0, 0);
}

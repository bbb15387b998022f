// Keys posted to the program's own loop, which handles none of them: the
// loop translates each key into its character message, and the procedure
// hands both to the default procedure unchanged, which opens the window
// menu on Alt+Space and closes the window on Alt+F4. What the loop and the
// default procedure make of them is read through the hooks and the
// default procedure's calls.
#include "inproc.h"

#include <algorithm>
#include <initializer_list>

namespace {

// What a key turns into, as the loop takes it at the main window, and as
// the default procedure gets it.
struct KeyMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::string Listed(const std::vector<KeyMessage>& messages)
{
    std::string list;
    for (const KeyMessage& m : messages)
        list += (list.empty() ? "" : ", ") + MessageName(m.message) + " " + Hex(m.wParam) + " " +
                Hex(m.lParam);
    return list.empty() ? "none" : list;
}

std::vector<KeyMessage> TakenKeys()
{
    std::vector<KeyMessage> taken;
    for (const Record& r : Recorded()) {
        if (r.kind == Message && !r.sent && IsKeyMessage(r.message))
            taken.push_back(KeyMessage{r.message, r.wParam, r.lParam});
    }
    return taken;
}

std::vector<KeyMessage> DefaultKeys()
{
    std::vector<KeyMessage> given;
    for (const DefaultCall& call : DefaultCalls()) {
        if (IsKeyMessage(call.message))
            given.push_back(KeyMessage{call.message, call.wParam, call.lParam});
    }
    return given;
}

bool Same(const std::vector<KeyMessage>& a, const std::vector<KeyMessage>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const KeyMessage& x, const KeyMessage& y) {
                          return x.message == y.message && x.wParam == y.wParam &&
                                 x.lParam == y.lParam;
                      });
}

// The first of a list, as many as there are expected.
std::vector<KeyMessage> Leading(const std::vector<KeyMessage>& list, size_t count)
{
    return std::vector<KeyMessage>(list.begin(), list.begin() + std::min(count, list.size()));
}

// The key messages taken at the main window, and the same at the default
// procedure, each unchanged and in their order; with more, the platform's
// own keys may follow them (the Escapes that close a menu).
void ExpectKeys(Findings& f, const std::vector<KeyMessage>& expected, bool more = false)
{
    const size_t count = more ? expected.size() : ~size_t(0);
    const std::vector<KeyMessage> taken = Leading(TakenKeys(), count);
    f.Expect(Same(expected, taken), "key messages taken from the queue", Listed(expected),
             Listed(taken));
    const std::vector<KeyMessage> given = Leading(DefaultKeys(), count);
    f.Expect(Same(expected, given), "the same at the default procedure", Listed(expected),
             Listed(given));
}

// The mouse line for the cursor where the platform has it now.
std::string MouseLineAtCursor()
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(MainWindow(), &cursor);
    return LineFor(MouseTemplate, cursor.x, cursor.y);
}

// No key reaches a handler, nor a control of the panel: no readout
// touched. (The window menu's popup is the platform's, made with the main
// window as its owner.) The platform may post a movement of its own when
// its menu closes (Wine 10 does): that is no key's, and the mouse line
// answers it as any movement, with the cursor's place.
void ExpectNothingHandled(Findings& f)
{
    for (const Record& r : Recorded()) {
        if (r.kind == Message && r.message == WM_MOUSEMOVE && !r.sent)
            continue;
        if (r.kind == Message && IsHandled(r.message, r.wParam))
            f.Fail("handled: " + MessageName(r.message) + (r.sent ? " sent" : " posted"));
        else if (r.kind == Text && r.part == MouseLabel)
            f.ExpectText("the mouse line set, as a movement of the platform's sets it",
                         MouseLineAtCursor(), r.text);
        else if (r.kind == Text && r.part >= 0)
            f.Fail(std::string("text of the ") + PanelParts[r.part].role + " set: " +
                   Quoted(r.text));
        else if (r.kind != Message && r.kind != BoxOpened && r.part >= 0)
            f.Fail(std::string("the ") + PanelParts[r.part].role +
                   " made, destroyed or given a font or picture");
    }
}

void CountEveryDefault(Run&)
{
    CountDefaults(true);
}

// ---- A key that gives a character -------------------------------------------------

// Any: the character that the keyboard layout gives the key, as the loop's
// translation reads it.
const WPARAM AnyCharacter = ~WPARAM(0);

// Key down, its character, key up; the character carries the key's
// parameter.
void TypedOnce(Run& run, WORD key, WPARAM character)
{
    const LPARAM down = KeyData(key, false, false), up = KeyData(key, false, true);
    if (character == AnyCharacter) {
        const std::vector<KeyMessage> taken = TakenKeys();
        character = taken.size() > 1 && taken[1].message == WM_CHAR ? taken[1].wParam : 0;
        run.verdict.Expect(character != 0, "the letter's character", "a WM_CHAR after the key",
                           Listed(taken));
    }
    ExpectKeys(run.verdict, {{WM_KEYDOWN, key, down}, {WM_CHAR, character, down},
                             {WM_KEYUP, key, up}});
    ExpectNothingHandled(run.verdict);
}

// A key typed, and what it became: the default procedure's calls counted
// from the start.
Row Typed(const char* name, WORD key, WPARAM character, CALLED_AT)
{
    return Named(name, {Judges(CountEveryDefault, file, line),
                       PostKey(WM_KEYDOWN, key, false, file, line),
                       PostKey(WM_KEYUP, key, false, file, line),
                       Judges([key, character](Run& run) { TypedOnce(run, key, character); },
                              file, line),
                       CloseWindow(file, line)});
}

// How long the default procedure may take to open and close the window
// menu, or to close the window; only a failing case waits it out.
const DWORD KeyDeadlineMs = 3000;

// ---- Alt+Space: the window menu --------------------------------------------------

BOOL CALLBACK FindPopupMenu(HWND window, LPARAM found)
{
    if (ClassName(window) == PopupMenuClass && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND PopupMenu()
{
    HWND found = NULL;
    EnumThreadWindows(GetCurrentThreadId(), FindPopupMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Whether the popup was seen; while the menu's loop runs, the timer looks
// for it and, once seen, presses Escape until the loop ends: the popup
// closes first, and where the platform keeps the loop without a popup
// (Wine does), a second Escape ends it. A loop with no popup for the
// deadline is ended the same way, and the case fails.
bool MenuSeen;
DWORD MenuLoopSince;

void CALLBACK EscapeTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (!InMenuMode()) {
        MenuLoopSince = 0;
        return;
    }
    if (MenuLoopSince == 0)
        MenuLoopSince = GetTickCount();
    MenuSeen = MenuSeen || PopupMenu() != NULL;
    if (MenuSeen || GetTickCount() - MenuLoopSince > KeyDeadlineMs / 2)
        PostMessageA(MainWindow(), WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false));
}

// A menu's loop that never waits (a paint that never ends keeps the timer
// from coming) is ended at the deadline from the messages it takes.
DWORD MenuLookStart;
LRESULT CALLBACK EndLateMenu(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && InMenuMode() && GetTickCount() - MenuLookStart > KeyDeadlineMs)
        EndMenu();
    return CallNextHookEx(NULL, code, wParam, lParam);
}

bool MenuLoopLeft()
{
    for (const Record& r : Recorded()) {
        if (r.kind == Message && r.message == WM_EXITMENULOOP)
            return true;
    }
    return false;
}

// The loop translated Alt+Space into WM_SYSCHAR, and the default procedure
// made it the window menu's command: the popup of the window menu shown,
// closed by Escape.
void WindowMenuOpened(Run& run)
{
    Findings& f = run.verdict;
    MenuSeen = false;
    MenuLoopSince = 0;
    MenuLookStart = GetTickCount();
    const UINT_PTR timer = SetTimer(NULL, 0, 20, EscapeTheMenu);
    const HHOOK late = SetWindowsHookExA(WH_GETMESSAGE, EndLateMenu, NULL, GetCurrentThreadId());
    const bool left = PumpUntil(MenuLoopLeft, KeyDeadlineMs);
    UnhookWindowsHookEx(late);
    KillTimer(NULL, timer);
    const LPARAM down = KeyData(VK_SPACE, true, false);
    ExpectKeys(f, {{WM_SYSKEYDOWN, VK_SPACE, down}, {WM_SYSCHAR, ' ', down}}, true);
    bool command = false, windowMenu = false;
    for (const DefaultCall& call : DefaultCalls()) {
        command = command || (call.message == WM_SYSCOMMAND &&
                              (call.wParam & 0xFFF0) == SC_KEYMENU && call.lParam == ' ');
        windowMenu = windowMenu || (call.message == WM_INITMENUPOPUP && HIWORD(call.lParam));
    }
    f.Expect(command, "WM_SYSCOMMAND at the default procedure", "SC_KEYMENU for ' '", "none");
    f.Expect(windowMenu, "WM_INITMENUPOPUP at the default procedure", "the window menu's", "none");
    f.Expect(MenuSeen, "the popup menu window", "shown", "never seen");
    f.Expect(left, "the menu's loop", "left after Escape", "not left");
    ExpectNothingHandled(f);
}

// ---- Alt+F4: the end ---------------------------------------------------------------

HWND Closing;

// The default procedure turns Alt+F4 into the close command, and that into
// the close, which destroys the window: the end, with exit code 0.
void ClosedByAltF4(Run& run)
{
    Findings& f = run.verdict;
    const bool gone = PumpUntil([] { return !IsWindow(Closing); }, KeyDeadlineMs);
    // A function key gives no character.
    ExpectKeys(f, {{WM_SYSKEYDOWN, VK_F4, KeyData(VK_F4, true, false)}});
    std::string path;
    for (const DefaultCall& call : DefaultCalls()) {
        if (call.message == WM_SYSCOMMAND && (call.wParam & 0xFFF0) == SC_CLOSE)
            path += path.empty() ? "SC_CLOSE" : ", SC_CLOSE";
        if (call.message == WM_CLOSE)
            path += path.empty() ? "WM_CLOSE" : ", WM_CLOSE";
    }
    f.ExpectText("at the default procedure after the key", "SC_CLOSE, WM_CLOSE", path);
    if (!f.Expect(gone, "the main window", "destroyed", "still there"))
        DestroyWindow(Closing);
}

void CountAndKeepMain(Run& run)
{
    CountEveryDefault(run);
    Closing = MainWindow();
}

}  // namespace

const std::vector<Row> KeyRows = {
    Typed("keys: Space gives WM_CHAR ' ', key and character go on to the default procedure",
          VK_SPACE, ' '),
    Typed("keys: Enter gives WM_CHAR '\\r', key and character go on to the default procedure",
          VK_RETURN, '\r'),
    Typed("keys: a letter gives the layout's WM_CHAR, key and character go on to the default procedure",
          'A', AnyCharacter),
    Named("keys: Alt+Space gives WM_SYSCHAR and opens the window menu; Escape closes it",
         {Judges(CountEveryDefault), PostKey(WM_SYSKEYDOWN, VK_SPACE, true),
          Judges(WindowMenuOpened), CloseWindow()}),
    // The window goes by the keys: no close after them.
    Named("keys: Alt+F4 closes the window and the program ends with 0",
         {Judges(CountAndKeepMain), PostKey(WM_SYSKEYDOWN, VK_F4, true), Judges(ClosedByAltF4)})
        .EndRecord({Msg(WM_DESTROY, Sent | CheckResult)}),
};

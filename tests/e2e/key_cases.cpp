// Cases of the keyboard, which the program leaves to the platform: its loop
// translates each key and the default procedure answers it. Alt+Space opens
// the window menu and Escape closes it again, character keys change no
// readout, and Alt+F4 ends the program with exit code 0.
#include "cases.h"
#include "keyboard.h"
#include "tests/support/inputs.h"

static HWND WindowMenu(const Program& program)
{
    return FindTopLevel(program, PopupMenuClass);
}


// The keys go to the foreground window's thread, and there to the window
// that the thread has made active once it took its activation: the main
// window must be both. A program just started, or just brought in front,
// may not have taken it yet.
static bool KeysReach(Case& c, const Program& program)
{
    if (!c.Expect(BringToForeground(program.window), "the foreground window", "the main window",
                  Hex(UINT_PTR(GetForegroundWindow())) + " " +
                      Quoted(ClassName(GetForegroundWindow()))))
        return false;
    GUITHREADINFO state = {};
    const bool active = WaitFor([&] {
        return ThreadInputState(program.process.dwThreadId, state) &&
               state.hwndActive == program.window;
    });
    return c.Expect(active, "the active window of the program's thread", "the main window",
                    Hex(UINT_PTR(state.hwndActive)));
}

// Alt+Space, and the window menu awaited.
static bool OpenWindowMenu(Case& c)
{
    SendChord({VK_MENU, VK_SPACE});
    return c.Expect(WaitFor([] { return WindowMenu(App) != NULL; }), "after Alt+Space",
                    "a popup menu window (class " + std::string(PopupMenuClass) + ") shown",
                    "none");
}

// Escape closes the popup. Where the platform keeps the window in its
// menu's loop afterwards, without a popup (Wine 8 does), a second Escape
// leaves the loop; where the first has left it, the second does nothing.
// Both are sent whether the menu was seen or not: keys come to the program
// in order, so a menu that opens late, after a look that came too early,
// closes all the same and stays in the way of no later case.
static void CloseWindowMenu(Case& c)
{
    SendChord({VK_ESCAPE});
    SendChord({VK_ESCAPE});
    const auto closed = [] {
        return WindowMenu(App) == NULL && !InMenuLoop(App.process.dwThreadId);
    };
    c.Expect(WaitFor(closed), "after Escape", "no popup menu and no menu loop",
             WindowMenu(App) != NULL ? "the popup menu still shown" : "still in the menu's loop");
}

// The keys typed at the window, each row a case: what the table of inputs
// (tests/support/inputs.h) says they do, or, with no key of the row
// handled, no readout changed. A chord's key is its last.
struct Typing {
    const char* name;
    std::vector<std::vector<WORD>> chords;
};

const Typing Keys[] = {
    {"keys: character keys change no readout", {{'A'}, {VK_SPACE}, {VK_SHIFT, 'Z'}, {VK_RETURN}}},
};

// What the table says a key does, any keyboard message of it.
static unsigned EffectsOf(WORD key)
{
    unsigned effects = 0;
    for (const HandledInput& input : HandledInputs) {
        if (IsKeyMessage(input.message) && input.key == key)
            effects |= input.effects;
    }
    return effects;
}

static void TypeChords(const Typing& row)
{
    for (const std::vector<WORD>& chord : row.chords)
        SendChord(chord);
}

// Keys that the program handles: the panel made anew.
static void CheckHandledTyping(Case& c, const Typing& row, unsigned effects)
{
    if (effects & ~PanelRebuilt) {
        c.Fail("a key of the row does what no look of tests/e2e/key_cases.cpp judges (effects " +
               Hex(effects) + "): add the look to CheckHandledTyping");
        return;
    }
    const PanelBefore before = LookBefore();
    TypeChords(row);
    Settle(c, [&](Findings& look) { LookAtRebuiltPanel(look, before); });
}

static void CheckTyping(const Typing& row)
{
    Case c(row.name);
    if (!KeysReach(c, App))
        return;
    unsigned effects = 0;
    for (const std::vector<WORD>& chord : row.chords)
        effects |= EffectsOf(chord.back());
    if (effects != 0) {
        CheckHandledTyping(c, row, effects);
        return;
    }
    // What the lines are is for their own cases: here, that no key changes
    // them.
    const std::string before[] = {ControlText(ResolutionLabel), ControlText(SizeLabel),
                                  ControlText(PositionLabel)};
    const std::string mouseBefore = ControlText(MouseLabel);
    const auto unchanged = [&](Findings& look, MouseLineRule mouse) {
        const int lines[] = {ResolutionLabel, SizeLabel, PositionLabel};
        for (int i = 0; i < 3; ++i)
            look.ExpectText(std::string(PanelParts[lines[i]].role) + ", as before the keys", before[i],
                            ControlText(lines[i]));
        LookAtMouseLine(look, mouse, mouseBefore);
    };
    TypeChords(row);
    // The keys come to the program in order: once the window menu is open,
    // the program has answered the keys before it.
    if (OpenWindowMenu(c))
        unchanged(c, MouseLineExact);
    CloseWindowMenu(c);
    // The closing popup may leave the cursor over the window, which then
    // hears of the cursor's place.
    Settle(c, [&](Findings& look) { unchanged(look, MouseLineOrCursor); });
}

static bool KeyRowFor(WPARAM key)
{
    for (const Typing& row : Keys) {
        for (const std::vector<WORD>& chord : row.chords) {
            if (chord.back() == key)
                return true;
        }
    }
    return false;
}

void CheckInputRows()
{
    Case c("inputs: every handled press and key has a row of the end-to-end driver");
    for (const HandledInput& input : HandledInputs) {
        if (IsButtonMessage(input.message) && !PressRowFor(input.message))
            c.Fail("button message " + Hex(input.message) +
                   " is handled (tests/support/inputs.h), but no row of Presses in "
                   "tests/e2e/mouse_cases.cpp gives it: add one");
        if (IsKeyMessage(input.message) && !KeyRowFor(input.key))
            c.Fail("key " + Hex(input.key) +
                   " is handled (tests/support/inputs.h), but no row of Keys in "
                   "tests/e2e/key_cases.cpp types it: add one");
    }
}

void CheckKeys()
{
    {
        Case c("keys: Alt+Space opens the window menu, Escape closes it");
        if (KeysReach(c, App)) {
            OpenWindowMenu(c);
            CloseWindowMenu(c);
        }
    }
    for (const Typing& row : Keys)
        CheckTyping(row);
}

void CheckAltF4(const char* exe)
{
    Case c("keys: Alt+F4 closes the window and the process ends with exit code 0", ProcessBudgetMs);
    Program program = {};
    const std::string path = WindowsPath(exe);
    if (!StartProgram(path.c_str(), "", SW_SHOWNORMAL, program)) {
        c.Fail("CreateProcessA failed for " + path + ", error " + std::to_string(GetLastError()));
        return;
    }
    // The waits follow this program, the one that the run started with
    // having ended.
    WatchProgram(&program);
    program.window = WaitForTopLevel(program, MainClass);
    if (c.Expect(program.window != NULL, "the main window", "shown", "none") &&
        KeysReach(c, program)) {
        SendChord({VK_MENU, VK_F4});
        const bool ended = WaitForSingleObject(program.process.hProcess, ResultDeadlineMs) == 0;
        DWORD exitCode = STILL_ACTIVE;
        GetExitCodeProcess(program.process.hProcess, &exitCode);
        c.Expect(ended, "the process", "ended within " + std::to_string(ResultDeadlineMs) + " ms",
                 "still running");
        if (ended)
            c.ExpectNumber("exit code", 0, long(exitCode));
    }
    AbandonProgram(program);
    WatchProgram(&App);
}

// Keys through the system's input queue, as a user types them, for every
// program that drives the real program from outside: a key, a chord of
// keys held together, and the window that they go to.
#pragma once

#include "session.h"

#include <vector>

// The keys pressed in the order given and released in the reverse order,
// in one batch that no other input comes between: {'A'} types a letter,
// {VK_MENU, VK_SPACE} is Alt+Space, {VK_MENU, VK_F4} Alt+F4. Each key is a
// virtual-key code; its scan code is the keyboard layout's.
void SendChord(const std::vector<WORD>& keys);

// The class of the popup menus' windows, the system's own: the window
// menu that Alt+Space opens is one.
constexpr char PopupMenuClass[] = "#32768";

// Whether the thread is in a menu's loop, a popup shown or not: while it
// runs, the menu takes the keys.
bool InMenuLoop(DWORD thread);

// Makes window the foreground window, which the keys go to, and waits
// until the system has it so; says whether it has. Where the system keeps
// another program's window in front (Windows lets only the program in
// front, or one it started, change that), a click on the window's caption
// brings it there, as the user's would; the cursor is left on the caption.
bool BringToForeground(HWND window);

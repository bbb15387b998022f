#include "keyboard.h"

#include <vector>

// The keys that the keyboard sends with its extended prefix: without the
// flag the system reads the key of the numeric keypad or the left one of
// a pair instead.
static const WORD ExtendedKeys[] = {
    VK_RMENU, VK_RCONTROL, VK_INSERT, VK_DELETE, VK_HOME,   VK_END,  VK_PRIOR, VK_NEXT,
    VK_LEFT,  VK_RIGHT,    VK_UP,     VK_DOWN,   VK_NUMLOCK, VK_DIVIDE, VK_LWIN, VK_RWIN,
    VK_APPS,
};

static INPUT KeyInput(WORD key, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    for (WORD extended : ExtendedKeys)
        if (extended == key)
            input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

void SendChord(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys)
        inputs.push_back(KeyInput(key, true));
    for (auto key = keys.end(); key != keys.begin();)
        inputs.push_back(KeyInput(*--key, false));
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool InMenuLoop(DWORD thread)
{
    GUITHREADINFO state;
    return ThreadInputState(thread, state) && (state.flags & GUI_INMENUMODE);
}

static bool InFront(HWND window)
{
    return GetForegroundWindow() == window;
}

bool BringToForeground(HWND window)
{
    if (InFront(window))
        return true;
    SetForegroundWindow(window);
    if (WaitFor([&] { return InFront(window); }, 500))
        return true;
    // The caption's middle, below the top of the frame, if on the screen.
    const RECT outer = ScreenRect(window), client = ClientRectOnScreen(window);
    const POINT caption = {(outer.left + outer.right) / 2, (outer.top + client.top) / 2};
    const RECT screen = ScreenBounds();
    if (!PtInRect(&screen, caption))
        return false;
    // The primary button, whichever of the two the user has made it.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    SendMouseButton(caption, swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouseButton(caption, swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    return WaitFor([&] { return InFront(window); });
}

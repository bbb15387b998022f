#include "session.h"

#include <algorithm>

// What the waits outside any case have left of RunDeadlinesMs, and the
// budget that the waits spend now.
static DWORD RunLeftMs = RunDeadlinesMs;
static DWORD* BudgetLeftMs = &RunLeftMs;

DWORD DeadlineLeft()
{
    return std::min(DWORD(ResultDeadlineMs), *BudgetLeftMs);
}

void DeadlineReached(DWORD deadlineMs)
{
    *BudgetLeftMs -= std::min(deadlineMs, *BudgetLeftMs);
}

DWORD* SpendFrom(DWORD* leftMs)
{
    DWORD* const previous = BudgetLeftMs;
    BudgetLeftMs = leftMs ? leftMs : &RunLeftMs;
    return previous;
}

static const Program* Watched;

void WatchProgram(const Program* program)
{
    Watched = program;
}

bool WatchedProgramEnded()
{
    return Watched && Watched->process.hProcess &&
           WaitForSingleObject(Watched->process.hProcess, 0) == WAIT_OBJECT_0;
}

std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}

std::string HostPath(std::string path)
{
    if (path.compare(0, 3, "Z:\\") == 0)
        path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

static bool Launch(const char* exe, const char* arguments, const STARTUPINFOA& startup,
                   Program& program)
{
    std::string commandLine = std::string("\"") + exe + "\" " + arguments;
    STARTUPINFOA copy = startup;
    program = Program();
    return CreateProcessA(exe, &commandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &copy,
                          &program.process) != 0;
}

bool StartProgram(const char* exe, const char* arguments, WORD showState, Program& program)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showState;
    return Launch(exe, arguments, startup, program);
}

bool StartAsDoubleClick(const char* exe, Program& program)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return Launch(exe, "", startup, program);
}

namespace {

struct WindowSearch {
    DWORD processId;
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context)
{
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) &&
        ClassName(window) == search.className)
        search.found.push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const char* className)
{
    WindowSearch search = {processId, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevel(const Program& program, const char* className)
{
    const std::vector<HWND> windows = TopLevelWindows(program.process.dwProcessId, className);
    return windows.empty() ? NULL : windows.front();
}

HWND WaitForTopLevel(const Program& program, const char* className)
{
    HWND window = NULL;
    WaitFor([&] { return (window = FindTopLevel(program, className)) != NULL; });
    return window;
}

std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string WindowText(HWND window)
{
    // Read as UTF-16 into a buffer of our own and turned into Windows-1252
    // here: under Wine the ANSI call can hand back stale heap contents when
    // the window's process destroys it meanwhile, as every rebuild does.
    WCHAR wide[512] = {};
    const int length = GetWindowTextW(window, wide, 512);
    char text[1024];
    const int bytes = WideCharToMultiByte(1252, 0, wide, length, text, sizeof text, NULL, NULL);
    return std::string(text, bytes > 0 ? bytes : 0);
}

std::string ClassName(HWND window)
{
    char name[256] = "";
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

bool ThreadInputState(DWORD thread, GUITHREADINFO& state)
{
    state = GUITHREADINFO{};
    state.cbSize = sizeof state;
    return GetGUIThreadInfo(thread, &state) != 0;
}

void CloseProgram(Program& program, DWORD& exitCode)
{
    // Waited for whatever its budget has spent: a run closes its program once
    // or twice, and a look at once would find a sound one still ending.
    PostMessageA(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(program.process.hProcess, ResultDeadlineMs) == WAIT_TIMEOUT)
        DeadlineReached(ResultDeadlineMs);
    exitCode = STILL_ACTIVE;
    GetExitCodeProcess(program.process.hProcess, &exitCode);
}

void AbandonProgram(Program& program)
{
    if (!program.process.hProcess)
        return;
    if (WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(program.process.hProcess, 1);
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    program = Program();
}

// Absolute input is in 1/65536ths of the screen; this is the smallest value
// that the system maps back onto the wanted pixel.
static LONG Normalise(LONG pixel, int screenExtent)
{
    return LONG((int64_t(pixel) * 65536 + screenExtent - 1) / screenExtent);
}

// One absolute mouse event at screen, with the buttons given by flags.
static void SendMouse(POINT screen, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalise(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalise(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    SendInput(1, &input, sizeof input);
}

bool CursorAt(POINT screen)
{
    POINT now;
    return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

// How long a move is watched for a step back. The step back comes from the
// move's own events, within a few milliseconds; and for a tenth of a second
// after any change the cursor reads as the system holds it.
enum { CursorWatchMs = 60 };

// How often a move is sent at least, even once the budget is
// spent: a step back lands after the first now and then.
enum { LeastMoveAttempts = 4 };

bool MoveMouse(POINT screen)
{
    // Under Wine the sender also warps the X pointer, within a brief pointer
    // grab. The desktop hears of that grab from X with the pointer still at
    // its old place and feeds that place back as a movement, which can land
    // after the move and leave the cursor one step behind. A move is sent
    // again until it holds; sent again, it starts and ends at the same place,
    // and on Windows the first attempt holds.
    const DWORD start = GetTickCount();
    const DWORD deadline = DeadlineLeft();
    for (int attempt = 1;; ++attempt) {
        SendMouse(screen, 0);
        const DWORD sent = GetTickCount();
        bool held = true;
        while (held && GetTickCount() - sent < CursorWatchMs) {
            held = CursorAt(screen);
            Sleep(2);
        }
        if (held)
            return true;
        if (attempt >= LeastMoveAttempts && GetTickCount() - start >= deadline)
            break;
    }
    if (deadline)
        DeadlineReached(deadline);
    return false;
}

void SendMove(POINT screen)
{
    SendMouse(screen, 0);
}

// The place goes with the button, so that a step back of the cursor (see
// MoveMouse) cannot send the press elsewhere.
void SendMouseButton(POINT screen, DWORD buttonFlags)
{
    SendMouse(screen, buttonFlags);
}

void PressLeftButton(POINT screen)
{
    SendMouseButton(screen, MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeftButton(POINT screen)
{
    SendMouseButton(screen, MOUSEEVENTF_LEFTUP);
}

RECT ScreenRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectOnScreen(HWND window)
{
    RECT rect = {};
    GetClientRect(window, &rect);
    MapWindowPoints(window, NULL, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT ScreenBounds()
{
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return screen;
}

RECT WorkArea()
{
    RECT work = ScreenBounds();
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

HBITMAP TopDownBitmap(HDC screen, int width, int height, void*& bits)
{
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    bits = NULL;
    return CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, NULL, 0);
}

Picture CaptureScreen(const RECT& area)
{
    Picture picture = {int(area.right - area.left), int(area.bottom - area.top), {}};
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = NULL;
    HBITMAP bitmap = TopDownBitmap(screen, picture.width, picture.height, bits);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const uint32_t* source = static_cast<const uint32_t*>(bits);
    picture.pixels.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = source ? source[i] & 0xFFFFFF : 0;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return picture;
}

std::vector<HWND> AboutBoxes(const Program& program)
{
    return TopLevelWindows(program.process.dwProcessId, "#32770");
}

void MoveAside(HWND box, int depth)
{
    const RECT work = WorkArea();
    SetWindowPos(box, NULL, work.right - 60 - 20 * depth, work.bottom - 50 - 20 * depth, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<RECT> Obstacles(const Program& program, HWND aboutButton)
{
    std::vector<RECT> obstacles(1, ScreenRect(aboutButton));
    for (HWND box : AboutBoxes(program))
        obstacles.push_back(ScreenRect(box));
    return obstacles;
}

RECT VisibleClientArea(HWND window)
{
    RECT client = ClientRectOnScreen(window), work = WorkArea(), visible;
    IntersectRect(&visible, &client, &work);
    return visible;
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A margin on both sides: a press on an edge pixel may land on the frame,
// one beside the button on the button.
bool FreeArea(const Program& program, const RECT& area, const std::vector<RECT>& obstacles)
{
    RECT visible = VisibleClientArea(program.window);
    InflateRect(&visible, -2, -2);
    if (!Contains(visible, area))
        return false;
    for (RECT obstacle : obstacles) {
        InflateRect(&obstacle, 4, 4);
        RECT overlap;
        if (IntersectRect(&overlap, &area, &obstacle))
            return false;
    }
    return true;
}

// Reading the platform's numbers from its own answers.
#include "tests/scenarios/platform_reading.h"

#include "platform_name.h"
#include "tests/support/program_texts.h"

#include <stdio.h>

namespace {

// Measures the platform through a window alone, by where it ends up and what the default procedure
// answers to hit tests, so the numbers do not rest on the metrics the platform states for a frame.
// ReadPlatform makes a hidden or shown window as the style has it, reads the frame while the
// window is in its normal state, then resizes, minimises and maximises it. CompleteHead derives
// the remaining numbers last, from those already stored.
RECT Outer(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

// How many points from start on, one step apart, the platform gives code.
int Run(HWND window, POINT start, POINT step, LRESULT code)
{
    int count = 0;
    // The count is also the offset of the next point, so the run ends at the first point with
    // another code and is zero if the start already differs. The limit of 1000 ends it even if the
    // code never changes.
    while (count < 1000 &&
           DefWindowProcA(window, WM_NCHITTEST, 0,
                          MAKELPARAM(start.x + count * step.x, start.y + count * step.y)) == code)
        ++count;
    return count;
}

POINT SizeAfterResize(HWND window, int width, int height)
{
    SetWindowPos(window, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT r = Outer(window);
    return POINT{r.right - r.left, r.bottom - r.top};
}

RECT RectInState(HWND window, int command)
{
    ShowWindow(window, command);
    const RECT r = Outer(window);
    // Restoring here gives the next call a window in its normal state again.
    ShowWindow(window, SW_RESTORE);
    return r;
}

}  // namespace

void ReadFrame(HWND window, SimMeasures& m)
{
    const RECT outer = Outer(window);
    POINT client = {0, 0};
    ClientToScreen(window, &client);
    m.frame = client.x - outer.left;
    // Takes the frame to be as thick at the top as at the left: a client area starting 4 right of
    // and 23 below the window's corner gives frame 4 and caption 19.
    m.caption = client.y - outer.top - m.frame;
    // Along the caption's middle row: the icon from the left, the buttons
    // from the right; along the top and left edges from the corner.
    const int row = outer.top + m.frame + m.caption / 2;
    // The right edge of a rectangle lies one past its last point, hence the extra 1.
    const int last = outer.right - m.frame - 1;
    const POINT right = {1, 0}, left = {-1, 0}, down = {0, 1};
    m.iconWidth = Run(window, POINT{outer.left + m.frame, row}, right, HTSYSMENU);
    m.closeWidth = Run(window, POINT{last, row}, left, HTCLOSE);
    // Each button's run starts where the one before it ended, so the order close, maximise,
    // minimise matters.
    m.maximiseWidth = Run(window, POINT{last - m.closeWidth, row}, left, HTMAXBUTTON);
    m.minimiseWidth =
        Run(window, POINT{last - m.closeWidth - m.maximiseWidth, row}, left, HTMINBUTTON);
    m.cornerAlongEnds = Run(window, POINT{outer.left, outer.top}, right, HTTOPLEFT);
    m.cornerAlongSides = Run(window, POINT{outer.left, outer.top}, down, HTTOPLEFT);
}

PlatformHead ReadPlatform()
{
    PlatformHead head;
    head.platform = PlatformName();
    head.screen = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SimMeasures& m = head.measures;

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "Read platform";
    RegisterClassExA(&windowClass);
    const HWND window = CreateWindowExA(
        0, windowClass.lpszClassName, "", MainStyle, (head.screen.x - MainWidth) / 2,
        (head.screen.y - MainHeight) / 2, MainWidth, MainHeight, NULL, NULL, windowClass.hInstance,
        NULL);
    ReadFrame(window, m);
    const POINT smallest = SizeAfterResize(window, 1, 1);
    m.smallestTrackWidth = smallest.x;
    m.smallestTrackHeight = smallest.y;
    // Asking for four times the screen makes the platform's upper limit decide: a width that ends
    // at 1036 on a screen of 1024 gives a margin of 12.
    m.trackMargin = SizeAfterResize(window, 4 * head.screen.x, 4 * head.screen.y).x - head.screen.x;
    SizeAfterResize(window, MainWidth, MainHeight);
    head.minimised = RectInState(window, SW_MINIMIZE);
    head.maximised = RectInState(window, SW_MAXIMIZE);
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);

    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Comes last because it reads the platform's name, the screen and the minimised place.
    CompleteHead(head, work);
    return head;
}

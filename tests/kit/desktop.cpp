#include "desktop.h"

#include "platform_name.h"
#include "reasons.h"

#include "windows_api.h"

#include <stdio.h>

namespace {

typedef BOOL(WINAPI* DpiAwareness)();

// A program that does not declare itself aware of the display's scale is
// told 96 dots per inch at any scale (Vista and later), so the runner
// declares itself aware first; XP has no such call and tells the truth.
int TrueDpi()
{
    const FARPROC entry = GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware");
    const auto aware = reinterpret_cast<DpiAwareness>(reinterpret_cast<void*>(entry));
    if (aware != nullptr)
        aware();
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(NULL, screen);
    return dpi;
}

// A setting's hindrance, by the name the runner's table of voided cases
// gives it, and the reason of the table that its cases give for n/a.
Hindrance NotApplicableUnder(const char* setting, Reason reason,
                             const std::vector<std::string>& pieces = {})
{
    return Hindrance{setting, ReasonText(reason, pieces)};
}

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace

Desktop ReadDesktop()
{
    Desktop d = {};
    d.platform = PlatformName();
    d.dpi = TrueDpi();
    d.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    d.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    d.workLeft = work.left;
    d.workTop = work.top;
    d.workWidth = work.right - work.left;
    d.workHeight = work.bottom - work.top;
    d.codePage = GetACP();
    d.swappedButtons = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    BOOL snap = FALSE;
    SystemParametersInfoA(SPI_GETSNAPTODEFBUTTON, 0, &snap, 0);
    d.snapToDefaultButton = snap != FALSE;
    return d;
}

std::vector<std::string> DesktopLines(const Desktop& d)
{
    char text[128];
    std::vector<std::string> lines;
    lines.push_back("platform " + d.platform);
    snprintf(text, sizeof text, "screen %d x %d", d.screenWidth, d.screenHeight);
    lines.push_back(text);
    snprintf(text, sizeof text, "work area (%d, %d) %d x %d", d.workLeft, d.workTop, d.workWidth,
             d.workHeight);
    lines.push_back(text);
    snprintf(text, sizeof text, "dpi %d (%d %%)", d.dpi, d.dpi * 100 / 96);
    lines.push_back(text);
    lines.push_back("code page " + std::to_string(d.codePage));
    lines.push_back("mouse buttons swapped " + YesNo(d.swappedButtons));
    lines.push_back("snap to default button " + YesNo(d.snapToDefaultButton));
    return lines;
}

std::vector<Hindrance> Hindrances(const Desktop& d)
{
    std::vector<Hindrance> found;
    if (d.dpi != 96)
        found.push_back(
            NotApplicableUnder("scaled", Reason::Scaled, {std::to_string(d.dpi * 100 / 96)}));
    if (d.codePage != 1252)
        found.push_back(
            NotApplicableUnder("code page", Reason::CodePage, {std::to_string(d.codePage)}));
    if (d.swappedButtons)
        found.push_back(NotApplicableUnder("swapped", Reason::Swapped));
    if (d.snapToDefaultButton)
        found.push_back(NotApplicableUnder("snap", Reason::Snap));
    return found;
}

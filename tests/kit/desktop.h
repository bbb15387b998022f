// What the kit's runner finds out about the desktop before it starts: the
// platform, the screen and work area, and the settings under which some
// cases cannot judge (display scaling, swapped mouse buttons, the ANSI
// code page, the cursor snapping to a box's default button).
#pragma once

#include <string>
#include <vector>

struct Desktop {
    std::string platform;  // "Windows 10.0.19045", or "Wine 8.0 as Windows 6.1.7601"
    int screenWidth, screenHeight;
    int workLeft, workTop, workWidth, workHeight;
    int dpi;  // 96 at 100 %
    unsigned codePage;
    bool swappedButtons;
    bool snapToDefaultButton;
};

Desktop ReadDesktop();

// The report's head lines: one per fact above.
std::vector<std::string> DesktopLines(const Desktop& desktop);

// A setting that keeps some cases from judging, and why; empty where the
// desktop has none of them.
struct Hindrance {
    const char* setting;  // the short name the table of voided cases uses
    std::string reason;
};
std::vector<Hindrance> Hindrances(const Desktop& desktop);

/*
 * Asks the system which process owns the window at a screen point and turns any owner but the
 * program into a NotJudged naming that window. CoveredForCase has CoveredOver sample an area
 * through CoveredAt, then marks the case with the first hit.
 */
#include "cover.h"

std::optional<NotJudged> CoveredAt(const Program& program, POINT screen)
{
    HWND there = WindowFromPoint(screen);
    // Stays 0 where no window is found, so such a point counts as covered, by "nothing".
    DWORD owner = 0;
    if (there != NULL)
        GetWindowThreadProcessId(there, &owner);
    if (owner == program.process.dwProcessId)
        return std::nullopt;
    HWND top = there != NULL ? GetAncestor(there, GA_ROOT) : NULL;
    const std::string title = top != NULL ? WindowText(top) : "";
    return NotJudged{Reason::Covered,
                     {(top != NULL ? ClassName(top) : std::string("nothing")) +
                          (title.empty() ? "" : " \"" + title + "\""),
                      std::to_string(screen.x), std::to_string(screen.y)}};
}

std::optional<NotJudged> CoveredOver(const Program& program, const RECT& area)
{
    // A RECT's right and bottom are exclusive: x from 10 to 20 is sampled at 10, 19 and 15.
    const POINT points[] = {{area.left, area.top},
                            {area.right - 1, area.top},
                            {area.left, area.bottom - 1},
                            {area.right - 1, area.bottom - 1},
                            {(area.left + area.right) / 2, (area.top + area.bottom) / 2}};
    for (POINT point : points)
        if (const std::optional<NotJudged> covered = CoveredAt(program, point))
            return covered;
    return std::nullopt;
}

bool CoveredForCase(Case& c, const Program& program, const RECT& area)
{
    const std::optional<NotJudged> covered = CoveredOver(program, area);
    if (covered)
        c.NotApplicable(*covered);
    return covered.has_value();
}

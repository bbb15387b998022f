// Whether the screen shows the program where a driver is about to click or
// read, or another window over it: on a user's own desktop a console, a
// notification or a window kept on top may lie there, and a case that
// clicks or reads through it cannot judge.
#pragma once

#include "reasons.h"
#include "session.h"
#include "verdict.h"

#include <optional>

// Nothing when the window that the screen shows at the point is one of the
// program's own; otherwise "covered by ..." naming that window.
std::optional<NotJudged> CoveredAt(const Program& program, POINT screen);

// The same for an area, looked at on its corners and its centre.
std::optional<NotJudged> CoveredOver(const Program& program, const RECT& area);

// Whether the area is covered; if so, the case is marked n/a with what
// covers it, since it cannot judge through another window.
bool CoveredForCase(Case& c, const Program& program, const RECT& area);

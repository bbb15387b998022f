// The platform's name and version, as a report or a record heads itself
// with: "Windows 10.0.19045", or under Wine "Wine 8.0 as Windows 6.1.7601",
// Wine's own version first, then the Windows one its prefix stands in for.
#pragma once

#include <string>

std::string PlatformName();

// The major number of that Windows version (5 for XP, 6 for Vista to 8.1,
// 10 since); 0 where the platform does not say.
unsigned WindowsMajorVersion();

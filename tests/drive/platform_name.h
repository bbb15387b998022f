// The platform's name and version, as a report or a record heads itself
// with: "Windows 10.0.19045", or under Wine "Wine 8.0 as Windows 6.1.7601",
// Wine's own version first, then the Windows one its prefix stands in for.
#pragma once

#include <string>

std::string PlatformName();

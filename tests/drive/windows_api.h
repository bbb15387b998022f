// The platform's declarations for the programs that drive and run the real
// program, without the min and max macros that <windows.h> would otherwise
// define over std::min and std::max.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The one way into the platform: the Windows API itself in a Windows build,
// and our own simulation of the part of it that the program uses on the host.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/sim/sim_windows.h"
#endif

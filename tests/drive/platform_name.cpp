#include "platform_name.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdio.h>

namespace {
typedef const char*(__cdecl* WineVersion)();
typedef LONG(WINAPI* SystemVersion)(OSVERSIONINFOW*);
}  // namespace

// Windows answers RtlGetVersion with its true version, whatever the
// program's manifest says; Wine with the version its prefix is set to
// stand in for, and names itself through ntdll as well.
std::string PlatformName()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const auto version = reinterpret_cast<SystemVersion>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    char windows[64] = "Windows";
    if (version != nullptr && version(&info) == 0)
        snprintf(windows, sizeof windows, "Windows %lu.%lu.%lu", info.dwMajorVersion,
                 info.dwMinorVersion, info.dwBuildNumber);
    const auto wine = reinterpret_cast<WineVersion>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    if (wine != nullptr)
        return std::string("Wine ") + wine() + " as " + windows;
    return windows;
}

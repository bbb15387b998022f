#include "platform_name.h"

#include "windows_api.h"

#include <stdio.h>

namespace {

typedef const char*(__cdecl* WineVersion)();
typedef LONG(WINAPI* SystemVersion)(OSVERSIONINFOW*);

FARPROC NtdllEntry(const char* name)
{
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), name);
}

// Windows answers RtlGetVersion with its true version, whatever the
// program's manifest says; Wine with the version its prefix is set to
// stand in for. Zero where there is no answer.
OSVERSIONINFOW TrueVersion()
{
    const auto version =
        reinterpret_cast<SystemVersion>(reinterpret_cast<void*>(NtdllEntry("RtlGetVersion")));
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (version == nullptr || version(&info) != 0)
        info = OSVERSIONINFOW();
    return info;
}

}  // namespace

unsigned WindowsMajorVersion()
{
    return TrueVersion().dwMajorVersion;
}

std::string PlatformName()
{
    const OSVERSIONINFOW info = TrueVersion();
    char windows[64] = "Windows";
    if (info.dwMajorVersion != 0)
        snprintf(windows, sizeof windows, "Windows %lu.%lu.%lu", info.dwMajorVersion,
                 info.dwMinorVersion, info.dwBuildNumber);
    const auto wine =
        reinterpret_cast<WineVersion>(reinterpret_cast<void*>(NtdllEntry("wine_get_version")));
    if (wine != nullptr)
        return std::string("Wine ") + wine() + " as " + windows;
    return windows;
}

// What the program reads from its surroundings: the screen, the platform's
// numbers, the cursor, its module's resources and the stock objects; and
// the reset of everything.
#include "platform/sim/sim_state.h"

namespace {

const int DefaultScreenWidth = 1024;
const int DefaultScreenHeight = 768;
const int StockObjects = 20;  // indices 0 to 19 name stock objects
const WORD ArrowCursorNumber = 32512;

// The numbers of the run when a test sets none: those of Wine 8's desktop
// without a taskbar, which the host tests are written for.
const SimMeasures DefaultMeasures = {
    4,              // frame
    19,             // caption
    18,             // icon
    18, 18, 18,     // close, maximise, minimise
    22, 22,         // corners along the sides, along the top and bottom
    112, 27, 12,    // smallest tracking size, margin beyond the screen
    0, 0, 0, 0,     // no taskbar
    160, 24, false, // minimised: a bar at the work area's bottom-left corner
    false,          // the still cursor hears only of a window newly under it
};

SimMeasures RunMeasures = DefaultMeasures;
int ScreenWidth = DefaultScreenWidth;
int ScreenHeight = DefaultScreenHeight;
POINT Cursor;

// Handle values picked to be recognisable in a failure listing.
const uintptr_t ModuleValue = 0x400000;
const uintptr_t StockValueBase = 0x6000;

// What the loaders find, one row per SimResource in its order; a test
// takes a row away with SimSetResourceMissing.
struct Resource {
    const char* name;  // in the module; null for the system's arrow, a number
    uintptr_t handle;  // what a load returns
    bool missing;
};

Resource Resources[] = {
    {"ID_ICON", 0x7100, false},   // SimIconResource
    {nullptr, 0x7200, false},     // SimArrowCursor
    {"ID_ECRAN", 0x7300, false},  // SimBannerResource
};
static_assert(sizeof Resources / sizeof Resources[0] == SimBannerResource + 1,
              "a row for each SimResource");

bool SameResourceName(const char* name, const char* wanted)
{
    return !IS_INTRESOURCE(name) && sim::SameName(name, wanted);
}

// A resource of the module, looked up by name as the loaders do.
bool ModuleHas(SimResource resource, HINSTANCE instance, const char* name)
{
    return instance == SimModuleInstance() && name != nullptr &&
           SameResourceName(name, Resources[resource].name) && !Resources[resource].missing;
}

bool IsArrow(HINSTANCE instance, const char* name)
{
    return instance == nullptr && IS_INTRESOURCE(name) && LOWORD(name) == ArrowCursorNumber &&
           !Resources[SimArrowCursor].missing;
}

sim::LoggedCall BeginLoad(SimFunction function, HINSTANCE instance, const char* name)
{
    const sim::LoggedCall call = sim::BeginCall(function);
    call.entry->instance = instance;
    call.entry->hasName = sim::KeepResourceName(call.entry->name, sizeof call.entry->name, name);
    return call;
}

template <typename Handle>
Handle EndLoad(const sim::LoggedCall& call, bool found, SimResource resource)
{
    const Handle handle = found ? static_cast<Handle>(SimResourceHandle(resource)) : nullptr;
    sim::EndCall(call, reinterpret_cast<LRESULT>(handle));
    return handle;
}

}  // namespace

namespace sim {

POINT CursorPos()
{
    return Cursor;
}

void SetCursor(POINT place)
{
    Cursor = place;
}

POINT ScreenExtent()
{
    return POINT{ScreenWidth, ScreenHeight};
}

const SimMeasures& Measures()
{
    return RunMeasures;
}

}  // namespace sim

using namespace sim;

int WINAPI GetSystemMetrics(int index)
{
    const LoggedCall call = BeginCall(CallGetSystemMetrics);
    call.entry->number = index;
    const int value = index == SM_CXSCREEN ? ScreenWidth : index == SM_CYSCREEN ? ScreenHeight : 0;
    EndCall(call, value);
    return value;
}

BOOL WINAPI GetCursorPos(LPPOINT point)
{
    const LoggedCall call = BeginCall(CallGetCursorPos);
    if (point != nullptr)
        *point = Cursor;
    EndCall(call, point != nullptr);
    return point != nullptr;
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name)
{
    const LoggedCall call = BeginLoad(CallLoadIconA, instance, name);
    return EndLoad<HICON>(call, ModuleHas(SimIconResource, instance, name), SimIconResource);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    const LoggedCall call = BeginLoad(CallLoadCursorA, instance, name);
    return EndLoad<HCURSOR>(call, IsArrow(instance, name), SimArrowCursor);
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    const LoggedCall call = BeginLoad(CallLoadBitmapA, instance, name);
    return EndLoad<HBITMAP>(call, ModuleHas(SimBannerResource, instance, name),
                            SimBannerResource);
}

HGDIOBJ WINAPI GetStockObject(int index)
{
    const LoggedCall call = BeginCall(CallGetStockObject);
    call.entry->number = index;
    const HGDIOBJ object = SimStockHandle(index);
    EndCall(call, reinterpret_cast<LRESULT>(object));
    return object;
}

void SimReset()
{
    ResetLog();
    ResetWindows();
    ResetMessages();
    ScreenWidth = DefaultScreenWidth;
    ScreenHeight = DefaultScreenHeight;
    RunMeasures = DefaultMeasures;
    Cursor = POINT{0, 0};
    for (Resource& resource : Resources)
        resource.missing = false;
}

HINSTANCE SimModuleInstance()
{
    return reinterpret_cast<HINSTANCE>(ModuleValue);
}

void SimSetScreenSize(int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
}

void SimSetMeasures(const SimMeasures& measures)
{
    RunMeasures = measures;
}

const SimMeasures& SimMeasuresInUse()
{
    return RunMeasures;
}

void SimSetCursorPos(int x, int y)
{
    Cursor = POINT{x, y};
}

void SimSetResourceMissing(SimResource resource, bool missing)
{
    Resources[resource].missing = missing;
}

HANDLE SimResourceHandle(SimResource resource)
{
    return reinterpret_cast<HANDLE>(Resources[resource].handle);
}

HGDIOBJ SimStockHandle(int index)
{
    if (index < 0 || index >= StockObjects)
        return nullptr;
    return reinterpret_cast<HGDIOBJ>(StockValueBase + static_cast<uintptr_t>(index));
}

// Window classes: registration, and the lookup by name that creation and
// the default procedure make.
#include "platform/sim/windows_shared.h"

namespace {

// Registered classes live in a fixed table whose slots RegisterClassExA fills and FindClassRecord
// reads, both going through the same case-blind FindClass. BUTTON and STATIC are never stored
// there, so a lookup of their record gives null. ResetClasses empties the table.
const int ClassCapacity = 8;

struct ClassSlot {
    bool used;
    char name[32];
    WNDCLASSEXA record;
};

ClassSlot Classes[ClassCapacity];

ClassSlot* FindClass(const char* name)
{
    // A number may stand in place of the name and must not be read as a pointer, so a class is
    // never found by its atom.
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (ClassSlot& slot : Classes) {
        if (slot.used && sim::SameName(slot.name, name))
            return &slot;
    }
    return nullptr;
}

}  // namespace

namespace sim {

const WNDCLASSEXA* FindClassRecord(const char* name)
{
    const ClassSlot* slot = FindClass(name);
    return slot != nullptr ? &slot->record : nullptr;
}

bool IsSystemClass(const char* name)
{
    return SameName(name, "BUTTON") || SameName(name, "STATIC");
}

void ResetClasses()
{
    for (ClassSlot& slot : Classes)
        slot = ClassSlot();
}

}  // namespace sim

using namespace sim;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    const LoggedCall call = BeginCall(CallRegisterClassExA);
    if (windowClass == nullptr) {
        EndCall(call, 0);
        return 0;
    }
    call.entry->classRecord = *windowClass;
    call.entry->style = windowClass->style;
    call.entry->instance = windowClass->hInstance;
    call.entry->hasName =
        KeepText(call.entry->name, sizeof call.entry->name, windowClass->lpszClassName);
    ATOM atom = 0;
    const char* name = windowClass->lpszClassName;
    // A null, numeric, taken or system name leaves the atom at 0 without a fault; only a full
    // table reports one.
    if (name != nullptr && !IS_INTRESOURCE(name) && FindClass(name) == nullptr &&
        !IsSystemClass(name)) {
        for (int i = 0; i < ClassCapacity && atom == 0; ++i) {
            if (Classes[i].used)
                continue;
            Classes[i].used = true;
            KeepText(Classes[i].name, sizeof Classes[i].name, name);
            Classes[i].record = *windowClass;
            // The atom follows from the slot: the third slot, i = 2, gives 0xC002.
            atom = static_cast<ATOM>(0xC000 + i);
        }
        if (atom == 0)
            Fault("more window classes than the simulation holds");
    }
    EndCall(call, atom);
    return atom;
}

// The two logs and the fault list. Fixed arrays: a full log keeps its first
// entries and counts the rest as dropped, so that a test comparing it can
// tell a short log from a complete one.
#include "platform/sim/sim_state.h"

#include <string.h>

namespace {

// Each Begin function adds an entry to its log and returns it with the log's current epoch; the
// caller fills in further fields, and the matching End function stores the result later. Other
// entries may be added in between, or the log cleared, so End writes only if Holds confirms that
// the entry is still the same one. Faults are kept apart, as a short list of text pointers with a
// running total.
template <typename Entry, int Capacity>
struct FixedLog {
    Entry entries[Capacity];
    int count;
    int dropped;
    unsigned epoch;  // changes on every clear
    Entry scratch;   // where dropped entries are written

    // Never returns null: once the log is full, callers fill the shared scratch entry without
    // having to check. After 5000 additions to a log of 4096, count is 4096 and dropped is 904.
    Entry* Add()
    {
        Entry* entry = &scratch;
        if (count < Capacity)
            entry = &entries[count++];
        else
            ++dropped;
        *entry = Entry();
        return entry;
    }

    // An entry from before a clear may since have been reused for another call, which the epoch
    // reveals; scratch belongs to no call in particular.
    bool Holds(const Entry* entry, unsigned since) const
    {
        return entry != &scratch && since == epoch;
    }

    // Old contents stay in the array, because Add blanks an entry before handing it out again.
    void Clear()
    {
        count = 0;
        dropped = 0;
        ++epoch;
    }
};

FixedLog<SimCall, 4096> Calls;
FixedLog<SimDelivery, 4096> Deliveries;

const int FaultCapacity = 16;
const char* Faults[FaultCapacity];
int FaultTotal;

#define SIM_CALL_NAME(name, fields) #name,
// "(end)" takes index 0, so the names from SIM_CALLS start at 1.
const char* const FunctionNames[] = {"(end)", SIM_CALLS(SIM_CALL_NAME, SIM_UNUSED_FIELD)};
#undef SIM_CALL_NAME

char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

namespace sim {

LoggedCall BeginCall(SimFunction function)
{
    SimCall* entry = Calls.Add();
    entry->function = function;
    entry->openBoxes = OpenBoxes();
    return {entry, Calls.epoch};
}

LoggedCall BeginMessageCall(SimFunction function, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam)
{
    const LoggedCall call = BeginCall(function);
    call.entry->window = window;
    call.entry->message = message;
    call.entry->wParam = wParam;
    call.entry->lParam = lParam;
    return call;
}

// Null when the entry was dropped or the log has been cleared since the call began, so the result
// must be checked before use.
SimCall* StillLogged(const LoggedCall& call)
{
    return Calls.Holds(call.entry, call.epoch) ? call.entry : nullptr;
}

void EndCall(const LoggedCall& call, LRESULT result)
{
    if (SimCall* entry = StillLogged(call))
        entry->result = result;
}

LoggedDelivery BeginDelivery(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             SimRoute route)
{
    SimDelivery* entry = Deliveries.Add();
    entry->window = window;
    entry->message = message;
    entry->wParam = wParam;
    entry->lParam = lParam;
    entry->route = route;
    entry->openBoxes = OpenBoxes();
    return {entry, Deliveries.epoch};
}

void EndDelivery(const LoggedDelivery& delivery, LRESULT result)
{
    if (Deliveries.Holds(delivery.entry, delivery.epoch))
        delivery.entry->result = result;
}

// The return value tells a null text from an empty one, as both are stored as "". A text that
// doesn't fit is cut and reported: a capacity of 32 keeps 31 characters.
bool KeepText(char* storage, size_t capacity, const char* text)
{
    storage[0] = '\0';
    if (text == nullptr)
        return false;
    size_t length = strlen(text);
    if (length >= capacity) {
        Fault("a text is longer than the simulation keeps");
        length = capacity - 1;
    }
    memcpy(storage, text, length);
    storage[length] = '\0';
    return true;
}

bool KeepResourceName(char* storage, size_t capacity, const char* name)
{
    if (!IS_INTRESOURCE(name))
        return KeepText(storage, capacity, name);
    // "#" and at most five digits: a resource number is a WORD.
    char digits[8];
    int length = 0;
    // Digits come out last first, 32512 as 2, 1, 5, 2, 3, and are reversed below. The test on
    // length lets 0 still give one digit, "#0".
    for (unsigned value = LOWORD(name); length == 0 || value != 0; value /= 10)
        digits[length++] = static_cast<char>('0' + value % 10);
    char number[8] = "#";
    for (int i = 0; i < length; ++i)
        number[1 + i] = digits[length - 1 - i];
    number[1 + length] = '\0';
    return KeepText(storage, capacity, number);
}

bool SameName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (UpperCase(*a) != UpperCase(*b))
            return false;
    }
    // Equal only if both ended together: "STATIC" and "STATICS" differ here. Neither name may be
    // null.
    return *a == *b;
}

// Keeps the pointer and not a copy, so the text must outlive the list, as a literal does. Faults
// past the sixteenth are only counted.
void Fault(const char* what)
{
    if (FaultTotal < FaultCapacity)
        Faults[FaultTotal] = what;
    ++FaultTotal;
}

void ResetLog()
{
    Calls.Clear();
    Deliveries.Clear();
    SimClearFaults();
}

}  // namespace sim

const char* SimFunctionName(SimFunction function)
{
    static_assert(sizeof FunctionNames / sizeof FunctionNames[0] == SimFunctionCount,
                  "a name for every call");
    const int index = static_cast<int>(function);
    return index >= 0 && index < SimFunctionCount ? FunctionNames[index] : "(unknown)";
}

const char* SimMessageName(UINT message)
{
    const SimMessageEntry* entry = SimFindMessage(message);
    return entry != nullptr ? entry->name : nullptr;
}

int SimCallCount()
{
    return Calls.count;
}

// The index must lie from 0 to SimCallCount() - 1. A later clear and new calls overwrite what the
// reference shows.
const SimCall& SimCallAt(int index)
{
    return Calls.entries[index];
}

int SimCallsDropped()
{
    return Calls.dropped;
}

void SimClearCalls()
{
    Calls.Clear();
}

int SimDeliveryCount()
{
    return Deliveries.count;
}

const SimDelivery& SimDeliveryAt(int index)
{
    return Deliveries.entries[index];
}

int SimDeliveriesDropped()
{
    return Deliveries.dropped;
}

void SimClearDeliveries()
{
    Deliveries.Clear();
}

int SimFaultCount()
{
    return FaultTotal;
}

// The total can exceed the capacity, so both bounds are tested: with 20 faults, indices 16 to 19
// give "(not kept)".
const char* SimFaultAt(int index)
{
    return index >= 0 && index < FaultTotal && index < FaultCapacity ? Faults[index]
                                                                      : "(not kept)";
}

void SimClearFaults()
{
    FaultTotal = 0;
}

// The readout routines' process-wide values, each named once, copied whole
// and put back: a test that writes into them starts from what the program
// itself starts with. They are constant-initialised, so a copy taken during
// dynamic initialisation holds their first bytes. The program's own list of
// its values extends this one (tests/support/program_values.h).
#pragma once

#include "readout/readout.h"

#include <string.h>

#define READOUT_VALUES(X) X(SizeText) X(PositionText) X(MouseText) X(ResolutionText) X(DigitCells)

// A copy of each value of such a list, under its own name, and the taking
// and putting back of one: whole, byte for byte, whatever its type.
#define COPIED_VALUE_FIELD(name) decltype(::name) name;
#define TAKE_COPIED_VALUE(name) memcpy(&copy.name, &::name, sizeof ::name);
#define PUT_COPIED_VALUE(name) memcpy(&::name, &copy.name, sizeof ::name);
#define COPIED_VALUE_NAME(name) #name,

struct ReadoutValues {
    READOUT_VALUES(COPIED_VALUE_FIELD)
};

inline ReadoutValues TakeReadoutValues()
{
    ReadoutValues copy;
    READOUT_VALUES(TAKE_COPIED_VALUE)
    return copy;
}

inline void PutReadoutValues(const ReadoutValues& copy)
{
    READOUT_VALUES(PUT_COPIED_VALUE)
}

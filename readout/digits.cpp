// The digit splitter: each digit is found by scaling the number down by the
// digit's weight and testing the scaled value against the ten digit ranges.
#include "readout/readout.h"

DigitCellsRecord DigitCells;

// Scales value by factor in double precision and rounds the product to a
// 32-bit float, the value that every range test of the stage reads.
static float ScaleDown(int32_t value, double factor)
{
    return static_cast<float>(static_cast<double>(value) * factor);
}

// The digit k with k <= scaled < k + 1, or previous if no range holds it.
static uint32_t DigitOf(float scaled, uint32_t previous)
{
    for (uint32_t k = 0; k <= 9; ++k) {
        if (static_cast<float>(k) <= scaled && scaled < static_cast<float>(k + 1))
            return k;
    }
    return previous;
}

// Four digit positions and no sign: readouts saturate at 0000 and 9999 rather
// than show digits left over from an earlier number.
static int32_t ClampToField(int32_t value)
{
    if (value < 0)
        return 0;
    if (value > 9999)
        return 9999;
    return value;
}

void SplitDigits(int32_t value)
{
    value = ClampToField(value);

    DigitCells.scaled = ScaleDown(value, 0.001);
    DigitCells.thousands = DigitOf(DigitCells.scaled, DigitCells.thousands);
    value -= 1000 * static_cast<int32_t>(DigitCells.thousands);

    DigitCells.scaled = ScaleDown(value, 0.01);
    DigitCells.hundreds = DigitOf(DigitCells.scaled, DigitCells.hundreds);
    value -= 100 * static_cast<int32_t>(DigitCells.hundreds);

    DigitCells.scaled = ScaleDown(value, 0.1);
    DigitCells.tens = DigitOf(DigitCells.scaled, DigitCells.tens);
    DigitCells.units = static_cast<uint32_t>(value - 10 * static_cast<int32_t>(DigitCells.tens));
}

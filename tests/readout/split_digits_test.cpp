// The digit splitter: digits for every value a field can show, stage
// results that land exactly on a range bound, and saturation outside.
#include "readout/readout.h"

#include <gtest/gtest.h>

namespace {

struct Digits {
    uint32_t thousands, hundreds, tens, units;
};

bool operator==(const Digits& a, const Digits& b)
{
    return a.thousands == b.thousands && a.hundreds == b.hundreds && a.tens == b.tens &&
           a.units == b.units;
}

std::ostream& operator<<(std::ostream& out, const Digits& d)
{
    return out << d.thousands << ',' << d.hundreds << ',' << d.tens << ',' << d.units;
}

Digits Split(int32_t value)
{
    SplitDigits(value);
    return {DigitCells.thousands, DigitCells.hundreds, DigitCells.tens, DigitCells.units};
}

Digits Decimal(int32_t value)
{
    return {uint32_t(value / 1000), uint32_t(value / 100 % 10), uint32_t(value / 10 % 10),
            uint32_t(value % 10)};
}

struct SplitCase {
    int32_t before;  // split first, to leave other digits in the cells
    int32_t value;
    Digits expected;
};

const SplitCase kSplitCases[] = {
    {0, 0, {0, 0, 0, 0}},        {0, 9, {0, 0, 0, 9}},        {0, 10, {0, 0, 1, 0}},
    {0, 99, {0, 0, 9, 9}},       {0, 100, {0, 1, 0, 0}},      {0, 999, {0, 9, 9, 9}},
    {0, 1000, {1, 0, 0, 0}},     {0, 1024, {1, 0, 2, 4}},     {0, 9999, {9, 9, 9, 9}},
    {2000, 1000, {1, 0, 0, 0}},  {0, 9000, {9, 0, 0, 0}},     {0, 300, {0, 3, 0, 0}},
    {0, 5070, {5, 0, 7, 0}},     {0, 8880, {8, 8, 8, 0}},     {9999, 0, {0, 0, 0, 0}},
    // Outside the four positions of a field the readout saturates, whatever
    // was split before.
    {1234, -1, {0, 0, 0, 0}},    {5678, -32768, {0, 0, 0, 0}}, {1234, 10000, {9, 9, 9, 9}},
    {0, 65535, {9, 9, 9, 9}},    {4321, INT32_MAX, {9, 9, 9, 9}}, {4321, INT32_MIN, {0, 0, 0, 0}},
};

TEST(SplitDigits, GivesTheDecimalDigits)
{
    for (const SplitCase& c : kSplitCases) {
        Split(c.before);
        EXPECT_EQ(Split(c.value), c.expected) << "value " << c.value << " after " << c.before;
    }
}

// Every stage meets the float rounding: exact multiples must open their
// range, everything else must stay strictly inside it, for any prior value.
TEST(SplitDigits, EveryFieldValueAfterItsNeighbours)
{
    for (int32_t value = 0; value <= 9999; ++value) {
        Split(9999 - value);
        ASSERT_EQ(Split(value), Decimal(value)) << "value " << value;
        ASSERT_EQ(Split(value), Decimal(value)) << "value " << value << " split twice";
    }
}

TEST(SplitDigits, ScaledHoldsTheTensStageRoundedToFloat)
{
    SplitDigits(1234);
    EXPECT_EQ(static_cast<double>(DigitCells.scaled), 3.4000000953674316);
    SplitDigits(9999);
    EXPECT_EQ(static_cast<double>(DigitCells.scaled), static_cast<double>(9.9f));
}

}  // namespace

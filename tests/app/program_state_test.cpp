// The harness's copy of the program against the program itself: every
// value that the program's objects keep in writable static storage is one
// the harness copies and puts back, or one it knows to carry nothing.
// Otherwise a value added to the program and forgotten in the harness would
// leak from one test into the next unseen.
#include "tests/app/program_harness.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// Read from the product's symbol tables at build time (program_values.cmake).
const char* const KeptByTheProgram[] = {
#include "program_values.inc"
};

const char* const CopiedByTheHarness[] = {PROGRAM_VALUES(COPIED_VALUE_NAME)};

bool Lists(const char* const* first, const char* const* last, const std::string& name)
{
    return std::find(first, last, name) != last;
}

TEST(ProgramState, CopiesEveryValueTheProgramKeeps)
{
    for (const char* name : KeptByTheProgram) {
        const bool copied =
            Lists(std::begin(CopiedByTheHarness), std::end(CopiedByTheHarness), name);
        const bool scratch =
            Lists(std::begin(ProgramScratchValues), std::end(ProgramScratchValues), name);
        EXPECT_TRUE(copied || scratch)
            << name << " is kept by the program from one call to the next, but the harness "
            << "neither copies it (PROGRAM_VALUES) nor knows it as scratch (ProgramScratchValues) "
            << "in tests/support/program_values.h";
    }
    for (const char* name : ProgramScratchValues)
        EXPECT_TRUE(Lists(std::begin(KeptByTheProgram), std::end(KeptByTheProgram), name))
            << name << " is listed as the program's scratch, but the program keeps no such value";
}

}  // namespace

// The harness's list of the program's values against the program's own
// objects: every value that they keep in writable static storage is one
// that the harness puts back between cases, or one known to carry nothing
// from one call to the next. Otherwise a value added to the program and
// forgotten in the list would leak from one case into the next unseen.
#include "inproc.h"
#include "tests/support/program_values.h"

#include <algorithm>
#include <iterator>

namespace {

// Read from the product's objects at build time (program_values.cmake).
const char* const KeptByTheProgram[] = {
#include "program_values.inc"
};

const char* const PutBack[] = {PROGRAM_VALUES(COPIED_VALUE_NAME)};

template <int N>
bool Lists(const char* const (&names)[N], const std::string& name)
{
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

void ValuesCases(const Prefixes& prefix)
{
    const char name[] = "values: every value that the program keeps is put back between cases";
    if (!Selected(name, prefix))
        return;
    Case c(name);
    for (const char* kept : KeptByTheProgram) {
        if (!Lists(PutBack, kept) && !Lists(ProgramScratchValues, kept))
            c.Fail(std::string(kept) + " is kept by the program, but neither put back "
                   "(PROGRAM_VALUES) nor known as scratch (ProgramScratchValues) in "
                   "tests/support/program_values.h");
    }
    for (const char* scratch : ProgramScratchValues) {
        if (!Lists(KeptByTheProgram, scratch))
            c.Fail(std::string(scratch) + " is listed as the program's scratch, but the program "
                   "keeps no such value");
    }
    c.ExpectNumber("values the program's objects name", static_cast<long>(std::size(PutBack)) +
                   static_cast<long>(std::size(ProgramScratchValues)), static_cast<long>(std::size(KeptByTheProgram)));
}

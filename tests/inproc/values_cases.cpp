// The harness's list of the program's values against the program's own
// objects: every value that they keep in writable static storage is one
// that the harness puts back between cases, or one known to carry nothing
// from one call to the next. Otherwise a value added to the program and
// forgotten in the list would leak from one case into the next unseen.
#include "inproc.h"
#include "tests/support/program_values.h"
#include "tests/support/readout_lines.h"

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

// Taken before any case runs: what the program starts with.
const ProgramState AtStart = TakeProgramState();

// The bytes of a readout line's array: its text, then zeros to its end.
std::string Bytes(const char* text, size_t size)
{
    return std::string(text, size);
}
std::string Padded(const char* text, size_t size)
{
    std::string bytes = text;
    bytes.resize(size, '\0');
    return bytes;
}

// What the program holds before WinMain runs: no window and no panel, the
// client size of a window as asked for, the mouse last shown at the
// origin, the blank template lines and no resolution line yet.
void AtProcessStart(const Prefixes& prefix)
{
    const char name[] = "values: the program's values at process start";
    if (!Selected(name, prefix))
        return;
    Case c(name);
    const ProgramState& v = AtStart;
    c.ExpectText("client size", "500 x 400",
                 std::to_string(v.ClientSize.width) + " x " + std::to_string(v.ClientSize.height));
    c.ExpectText("screen size", "0 x 0",
                 std::to_string(v.ScreenSize.width) + " x " + std::to_string(v.ScreenSize.height));
    c.ExpectText("panel corner", Point(0, 0), Point(v.PanelOrigin.x, v.PanelOrigin.y));
    c.ExpectText("mouse", Point(0, 0), Point(v.CurrentMouse.x, v.CurrentMouse.y));
    c.ExpectText("place last shown", Point(0, 0), Point(v.LastMouse.x, v.LastMouse.y));
    const struct {
        const char* name;
        const void* handle;
    } handles[] = {
        {"hInstance", v.hInstance},       {"hMainWnd", v.hMainWnd},
        {"BannerBitmap", v.BannerBitmap}, {"hInfoFrame", v.hInfoFrame},
        {"hAboutButton", v.hAboutButton}, {"hBanner", v.hBanner},
        {"hResolutionLabel", v.hResolutionLabel}, {"hSizeLabel", v.hSizeLabel},
        {"hPositionLabel", v.hPositionLabel}, {"hMouseLabel", v.hMouseLabel},
    };
    for (const auto& h : handles)
        c.Expect(h.handle == nullptr, h.name, "null", "set");
    const struct {
        const ReadoutTemplate& line;
        const char* text;
        size_t size;
    } lines[] = {
        {SizeTemplate, v.SizeText, sizeof v.SizeText},
        {PositionTemplate, v.PositionText, sizeof v.PositionText},
        {MouseTemplate, v.MouseText, sizeof v.MouseText},
    };
    for (const auto& l : lines)
        c.ExpectText(l.line.name, Padded(l.line.blank, l.size), Bytes(l.text, l.size));
    c.ExpectText("resolution line", Padded("", sizeof v.ResolutionText),
                 Bytes(v.ResolutionText, sizeof v.ResolutionText));
}

}  // namespace

void ValuesCases(const Prefixes& prefix)
{
    AtProcessStart(prefix);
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
}

// The readout routines fed arbitrary input: numbers split and written into
// the digit fields, digit cells of any value written, numbers and pieces of
// text appended to the resolution line, and the line built for any screen.
// Beside the program's four arrays the fuzzer keeps its own copy of what
// each must hold, worked out from the tests' statement of the lines; after
// every step all their bytes are compared, up to the arrays' ends. A break
// aborts with its name, which libFuzzer reports with the input; AddressSanitizer
// catches a write past an array.
//
// Input layout, read front to back; missing bytes read as zero. Steps until
// the input ends, each a step byte (modulo the number of steps, in the order
// of enum Step) and its operands, little-endian:
//   WriteNumber  field (1 byte, modulo 6: size X, size Y, position X, ...),
//                value (4 bytes, signed)
//   WriteCells   field (1), the four cells thousands to units (4 bytes each)
//   Append       value (4, signed)
//   AppendPiece  length (1, modulo 64), then that many bytes; a zero byte
//                ends the piece early
//   Build        width (4, signed), height (4, signed): the line built anew
//                from empty
#include "readout/readout.h"
#include "tests/support/readout_lines.h"
#include "tests/support/readout_values.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// ---- Reading the input ------------------------------------------------------

const uint8_t* InputData;
size_t InputSize;
size_t InputAt;

uint8_t Byte()
{
    return InputAt < InputSize ? InputData[InputAt++] : 0;
}

uint32_t Word()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(Byte()) << (8 * i);
    return value;
}

int32_t Signed()
{
    return static_cast<int32_t>(Word());
}

// ---- Breaking ---------------------------------------------------------------

[[noreturn]] void Broken(const std::string& what)
{
    fprintf(stderr, "zelvimo readout fuzzer: %s\n", what.c_str());
    abort();
}

// ---- What the arrays must hold ----------------------------------------------

// The program's values as it starts, taken before any input runs.
const ReadoutValues Started = TakeReadoutValues();

struct Field {
    const char* name;
    const ReadoutTemplate& line;
    char* text;  // the program's array
    int first;
};

const Field Fields[] = {
    {"size X", SizeTemplate, SizeText, SizeTemplate.fieldX},
    {"size Y", SizeTemplate, SizeText, SizeTemplate.fieldY},
    {"position X", PositionTemplate, PositionText, PositionTemplate.fieldX},
    {"position Y", PositionTemplate, PositionText, PositionTemplate.fieldY},
    {"mouse X", MouseTemplate, MouseText, MouseTemplate.fieldX},
    {"mouse Y", MouseTemplate, MouseText, MouseTemplate.fieldY},
};
constexpr int FieldCount = sizeof Fields / sizeof Fields[0];

// The fuzzer's own copy of each array, all its bytes.
struct Expected {
    char size[sizeof SizeText];
    char position[sizeof PositionText];
    char mouse[sizeof MouseText];
    char resolution[sizeof ResolutionText];
} Want;

char* WantedText(const char* text)
{
    return text == SizeText ? Want.size : text == PositionText ? Want.position : Want.mouse;
}

// The templates blank with zeros behind them, and no resolution line.
void ExpectStart()
{
    memset(&Want, 0, sizeof Want);
    memcpy(Want.size, SizeTemplate.blank, strlen(SizeTemplate.blank));
    memcpy(Want.position, PositionTemplate.blank, strlen(PositionTemplate.blank));
    memcpy(Want.mouse, MouseTemplate.blank, strlen(MouseTemplate.blank));
}

// What appending a piece must leave: the line grown by as much of the piece
// as fits in front of the array's last byte, terminated behind it.
void ExpectAppended(const std::string& piece)
{
    const size_t used = strlen(Want.resolution);
    const size_t fits = sizeof Want.resolution - 1 - used;
    const std::string kept = piece.substr(0, fits);
    memcpy(Want.resolution + used, kept.data(), kept.size());
    Want.resolution[used + kept.size()] = '\0';
}

std::string Shown(const char* bytes, size_t count)
{
    std::string shown;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] >= 0x20 && bytes[i] < 0x7F) {
            shown += bytes[i];
            continue;
        }
        char hex[8];
        snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(bytes[i]));
        shown += hex;
    }
    return shown;
}

// Every byte of each array against the fuzzer's copy, and the templates'
// lengths, which nothing may change.
void CheckArrays(const std::string& step)
{
    const struct {
        const char* name;
        const char* is;
        const char* wanted;
        size_t size;
        const ReadoutTemplate* line;
    } arrays[] = {
        {"SizeText", SizeText, Want.size, sizeof SizeText, &SizeTemplate},
        {"PositionText", PositionText, Want.position, sizeof PositionText, &PositionTemplate},
        {"MouseText", MouseText, Want.mouse, sizeof MouseText, &MouseTemplate},
        {"ResolutionText", ResolutionText, Want.resolution, sizeof ResolutionText, nullptr},
    };
    for (const auto& a : arrays) {
        if (a.line && strnlen(a.is, a.size) != strlen(a.line->blank))
            Broken(step + ": " + a.name + " is " + std::to_string(strnlen(a.is, a.size)) +
                   " characters long, its template " + std::to_string(strlen(a.line->blank)));
        if (memcmp(a.is, a.wanted, a.size) != 0)
            Broken(step + ": " + a.name + " holds \"" + Shown(a.is, a.size) + "\", not \"" +
                   Shown(a.wanted, a.size) + "\"");
    }
}

// After a split, the four cells hold the value's digits, the value taken to
// the nearer end of 0 to 9999 when it lies outside.
void CheckCells(int32_t value, const std::string& step)
{
    const std::string digits = FieldDigits(value);
    const uint32_t cells[4] = {DigitCells.thousands, DigitCells.hundreds, DigitCells.tens,
                               DigitCells.units};
    for (int i = 0; i < 4; ++i) {
        if (cells[i] != static_cast<uint32_t>(digits[i] - '0'))
            Broken(step + ": digit " + std::to_string(i) + " of " + std::to_string(value) +
                   " is " + std::to_string(cells[i]) + ", not " + digits[i]);
    }
}

// ---- The steps --------------------------------------------------------------

enum Step { WriteNumber, WriteCells, Append, AppendPiece, Build, StepCount };

const Field& ReadField()
{
    return Fields[Byte() % FieldCount];
}

void RunWriteNumber()
{
    const Field& field = ReadField();
    const int32_t value = Signed();
    const std::string step = std::string("writing ") + std::to_string(value) + " into " + field.name;
    SplitDigits(value);
    CheckCells(value, step);
    WriteDigits(field.text, field.first);
    memcpy(WantedText(field.text) + field.first, FieldDigits(value).data(), 4);
    CheckArrays(step);
}

// Whatever the cells hold: a digit is written, anything else leaves its byte.
void RunWriteCells()
{
    const Field& field = ReadField();
    const uint32_t cells[4] = {Word(), Word(), Word(), Word()};
    DigitCells.thousands = cells[0];
    DigitCells.hundreds = cells[1];
    DigitCells.tens = cells[2];
    DigitCells.units = cells[3];
    std::string step = "writing the cells";
    for (uint32_t cell : cells)
        step += " " + std::to_string(cell);
    step += std::string(" into ") + field.name;
    WriteDigits(field.text, field.first);
    for (int i = 0; i < 4; ++i) {
        if (cells[i] <= 9)
            WantedText(field.text)[field.first + i] = static_cast<char>('0' + cells[i]);
    }
    CheckArrays(step);
}

void RunAppend()
{
    const int32_t value = Signed();
    const std::string step = "appending " + std::to_string(value);
    AppendNumber(value);
    CheckCells(value, step);
    ExpectAppended(Digits(value, 2));
    CheckArrays(step);
}

void RunAppendPiece()
{
    const size_t length = Byte() % 64;
    std::string piece;
    for (size_t i = 0; i < length; ++i)
        piece += static_cast<char>(Byte());
    piece = piece.c_str();  // up to its first zero byte
    AppendText(piece.c_str());
    ExpectAppended(piece);
    CheckArrays("appending \"" + Shown(piece.data(), piece.size()) + "\"");
}

void RunBuild()
{
    const int32_t width = Signed();
    const int32_t height = Signed();
    const std::string step =
        "building the line for " + std::to_string(width) + " x " + std::to_string(height);
    memset(ResolutionText, 0, sizeof ResolutionText);
    BuildResolutionText(width, height);
    memset(Want.resolution, 0, sizeof Want.resolution);
    const std::string line = ResolutionLine(width, height);
    if (line.size() >= sizeof Want.resolution)
        Broken(step + ": the line wants " + std::to_string(line.size() + 1) + " bytes");
    memcpy(Want.resolution, line.data(), line.size());
    CheckArrays(step);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputData = data;
    InputSize = size;
    InputAt = 0;
    PutReadoutValues(Started);
    ExpectStart();
    CheckArrays("the start");
    while (InputAt < InputSize) {
        switch (Byte() % StepCount) {
        case WriteNumber:
            RunWriteNumber();
            break;
        case WriteCells:
            RunWriteCells();
            break;
        case Append:
            RunAppend();
            break;
        case AppendPiece:
            RunAppendPiece();
            break;
        case Build:
            RunBuild();
            break;
        }
    }
    return 0;
}

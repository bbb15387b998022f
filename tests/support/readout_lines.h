// The four readout lines as every test layer expects them, byte for byte in
// Windows-1252: the three template lines with their two four-byte digit
// fields, and the resolution line, which is assembled once. The tests' own
// statement, never read back from the program, so that a changed byte of
// the program fails; and the routines that fill them in as the program must.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

// A line whose digit fields are written in place; before any number is
// written into it, both fields are four spaces.
struct ReadoutTemplate {
    const char* name;   // how a report names it
    const char* blank;  // the line with both fields blank
    int fieldX, fieldY; // the byte where each field's thousands digit stands
};

constexpr ReadoutTemplate SizeTemplate = {
    "size line", "Taille de la Fen\xEAtre:    X =         Y =          ", 29, 41};
constexpr ReadoutTemplate PositionTemplate = {
    "position line", "Position de la Fen\xEAtre:    X =         Y =          ", 31, 43};
constexpr ReadoutTemplate MouseTemplate = {
    "mouse line", "Coordonn\xE9" "es de la Souris:    X =         Y =          ", 33, 45};

// The resolution line: the prefix, the width, the separator, the height,
// each number with leading zeros dropped down to two digits.
constexpr char ResolutionPrefix[] = "R\xE9solution de l'Ecran:     X = ";
constexpr char ResolutionSeparator[] = "    Y = ";

// A value in at least the given number of digits, leading zeros included:
// values beyond either end of 0 to 9999 show as the end.
inline std::string Digits(long value, int least)
{
    char digits[8];
    snprintf(digits, sizeof digits, "%0*ld", least, value < 0 ? 0 : value > 9999 ? 9999 : value);
    return digits;
}

// The four digits a field shows for a value.
inline std::string FieldDigits(long value)
{
    return Digits(value, 4);
}

// The template with the two fields' four bytes each put in.
inline std::string FilledLine(const ReadoutTemplate& line, const std::string& x,
                              const std::string& y)
{
    std::string text = line.blank;
    text.replace(line.fieldX, 4, x, 0, 4);
    text.replace(line.fieldY, 4, y, 0, 4);
    return text;
}

// The line as it must read for a place or a size.
inline std::string LineFor(const ReadoutTemplate& line, long x, long y)
{
    return FilledLine(line, FieldDigits(x), FieldDigits(y));
}

// A line's two fields as "XXXX YYYY", for a short comparison.
inline std::string FieldsOf(const std::string& text, const ReadoutTemplate& line)
{
    if (text.size() < size_t(line.fieldY + 4))
        return "(line too short: \"" + text + "\")";
    return text.substr(line.fieldX, 4) + " " + text.substr(line.fieldY, 4);
}

// The resolution line with the numbers' digits as given.
inline std::string ResolutionLineWith(const std::string& width, const std::string& height)
{
    return ResolutionPrefix + width + ResolutionSeparator + height;
}

inline std::string ResolutionLine(long width, long height)
{
    return ResolutionLineWith(Digits(width, 2), Digits(height, 2));
}

// A number of a line: what it is, its first byte and its number of digits.
struct LineNumber {
    const char* role;
    size_t first, length;
};

// The resolution line's numbers, width then height, if the line is one:
// each fixed piece in its place and each number two to four digits long,
// nothing after the height; none otherwise. Whoever reads a line's numbers
// reads them here, so that a change of the line's layout is one change.
inline std::vector<LineNumber> ResolutionNumbers(const std::string& line)
{
    const struct {
        const char* before;
        const char* role;
    } pieces[] = {{ResolutionPrefix, "width"}, {ResolutionSeparator, "height"}};
    std::vector<LineNumber> numbers;
    size_t at = 0;
    for (const auto& piece : pieces) {
        const std::string before = piece.before;
        if (line.compare(at, before.size(), before) != 0)
            return {};
        at += before.size();
        size_t digits = 0;
        while (at + digits < line.size() && line[at + digits] >= '0' && line[at + digits] <= '9')
            ++digits;
        if (digits < 2 || digits > 4)
            return {};
        numbers.push_back(LineNumber{piece.role, at, digits});
        at += digits;
    }
    return at == line.size() ? numbers : std::vector<LineNumber>{};
}

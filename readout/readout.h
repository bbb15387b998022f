// The four readout lines and the routines that put numbers into them.
// Pure C++: nothing here calls the platform.
#pragma once

#include <stdint.h>

// The four decimal digits of the last number split, and the scaled value of
// the splitter's last stage.
struct DigitCellsRecord {
    uint32_t thousands;
    uint32_t hundreds;
    uint32_t tens;
    uint32_t units;
    float scaled;
};

extern DigitCellsRecord DigitCells;  // written only by SplitDigits

// Fixed templates whose two digit fields are overwritten in place.
extern char SizeText[64];      // client-area size
extern char PositionText[64];  // window position on the screen
extern char MouseText[64];     // mouse coordinates
// The resolution line, empty until built once when the main window is created.
extern char ResolutionText[52];

// Byte index of the thousands position of each digit field.
enum DigitField {
    SizeFieldX = 29,
    SizeFieldY = 41,
    PositionFieldX = 31,
    PositionFieldY = 43,
    MouseFieldX = 33,
    MouseFieldY = 45
};

// Leaves the four decimal digits of value in DigitCells. Values below 0 give
// 0000 and values above 9999 give 9999.
void SplitDigits(int32_t value);

// Writes the digits that the last SplitDigits left into the four bytes of
// text from first on; a cell that holds no digit leaves its byte unchanged.
void WriteDigits(char* text, int first);

// Splits value and appends it to ResolutionText, dropping leading zeros of
// the thousands and hundreds only (5 gives "05").
void AppendNumber(int32_t value);

// Appends a fixed piece of text to ResolutionText.
void AppendText(const char* piece);

// Builds the resolution line for a screen of width x height.
void BuildResolutionText(int32_t width, int32_t height);

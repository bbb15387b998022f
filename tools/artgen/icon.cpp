// The application icon: a mouse seen from above, front to the upper left,
// its cable curling away to the corner. One letter per pixel, top row first:
//   .  transparent    K  black    B  dark blue
//   D  dark grey      L  light grey    W  white
#include "dib.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

const int Side = 32;

const char* const Drawing[Side] = {
    "................................",
    ".DK.............................",
    "..DK............................",
    "...DK...........................",
    "...DK...........................",
    "..DK............................",
    ".DK.............................",
    ".DK.............................",
    "..DK............................",
    "...DDDDDK.....DDDDDK............",
    "....KKKKDDK.DDWWWWWLDK..........",
    ".........KKDWWWWWWWWLLK.........",
    "..........DWWWWWWWWWWLLK........",
    "..........DWWBBWWWWWWWLLK.......",
    ".........DWWWWBBWWWWWWWLLK......",
    ".........DWWWWWBBWWWWWWWLLK.....",
    ".........DWWWWWWWWWWWWWWWLLK....",
    ".........DWWWWWWWWWWWWWWWWLLK...",
    ".........DWWWWWWWWWWWWWWWWWLLK..",
    ".........KLWWWWWWWWWWWWWWWWLLK..",
    "..........DLWWWWWWWWWWWWWWWWLLK.",
    "..........KLLWWWWWWWWWWWWWWWLLK.",
    "...........KLLWWWWWWWWWWWWWLLLK.",
    "............KLLWWWWWWWWWWWWLLLK.",
    ".............KLLWWWWWWWWWWLLLDK.",
    "..............KLLWWWWWWWWLLLLK..",
    "...............KLLLWWWWWLLLLDK..",
    "................KLLLLWLLLLLDK...",
    ".................KKLLLLLLLDK....",
    "...................KKLLLDKK.....",
    ".....................KKKK.......",
    "................................",
};

// The 16 colours that every Windows display has, in their usual order;
// a 4-bit image indexes into them.
const uint8_t Palette[16][3] = {  // red, green, blue
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// Transparent pixels get colour 0 as well as their mask bit: Windows
// draws the colour image over the masked screen with XOR, so anything else
// would tint the background.
uint8_t ColourIndex(char letter)
{
    switch (letter) {
    case '.':
    case 'K': return 0;
    case 'B': return 4;
    case 'L': return 7;
    case 'D': return 8;
    case 'W': return 15;
    }
    throw std::logic_error(std::string("icon drawing: unknown letter ") + letter);
}

const int ColourRowBytes = Side / 2;  // two pixels a byte
const int MaskRowBytes = Side / 8;    // eight pixels a byte, no padding at this width
const uint32_t ImageSize = Side * (ColourRowBytes + MaskRowBytes);
const uint32_t ResourceSize = InfoHeaderSize + 16 * 4 + ImageSize;

void PutImage(Bytes& out)
{
    // The height counts the colour image and the mask together.
    PutInfoHeader(out, Side, 2 * Side, 4, ImageSize, 0);
    for (const uint8_t* rgb : Palette) {
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (int y = Side - 1; y >= 0; --y)  // bottom row first
        for (int x = 0; x < Side; x += 2)
            out.push_back(uint8_t(ColourIndex(Drawing[y][x]) << 4 | ColourIndex(Drawing[y][x + 1])));
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; x += 8) {
            uint8_t bits = 0;
            for (int i = 0; i < 8; ++i)
                if (Drawing[y][x + i] == '.')
                    bits |= uint8_t(0x80 >> i);
            out.push_back(bits);
        }
}

}  // namespace

Bytes IconFile()
{
    for (const char* row : Drawing)
        if (std::strlen(row) != Side)
            throw std::logic_error("icon drawing: a row is not 32 letters");
    Bytes out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // an icon, not a cursor
    PutU16(out, 1);  // one image
    // Its directory entry: size, colour count, reserved, planes, bits,
    // then its length and where it starts.
    out.push_back(Side);
    out.push_back(Side);
    out.push_back(16);
    out.push_back(0);
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, ResourceSize);
    PutU32(out, uint32_t(out.size() + 4));
    PutImage(out);
    return out;
}

// The banner: the product name and its version line on black, in bold
// italic serif lettering drawn without smoothing, so that the picture keeps
// exactly three colours.
#include "dib.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

const int Width = 300;
const int Height = 100;
const int RowBytes = Width * 3;  // a multiple of 4: rows need no padding
const int PixelsPerMetre = 3780;  // 96 dots per inch

struct Rgb {
    uint8_t red, green, blue;
};

const Rgb Black = {0, 0, 0};
const Rgb LightGrey = {192, 192, 192};
const Rgb Teal = {0, 128, 128};

// One line of lettering. The font is scaled to the character size and the
// line is moved so that the top-left corner of its ink lands on the place
// given, whatever the font's bearings.
struct Lettering {
    const char* text;
    Rgb colour;
    int charWidth, charHeight;  // pixels
    int left, top;
};

const Lettering Letterings[] = {
    {"Zelvimo", LightGrey, 46, 46, 16, 13},
    // Stretched a little across, to span its place at this height.
    {"Version 1.0 pour C++", Teal, 22, 20, 84, 59},
};

struct Point {
    int x, y;
};

void Check(FT_Error error, const char* what)
{
    if (error != 0)
        throw std::runtime_error(std::string("FreeType: ") + what + " failed, error " +
                                 std::to_string(error));
}

// The ink pixels of one line of text, relative to the start of its baseline.
std::vector<Point> InkOf(FT_Face face, const Lettering& lettering)
{
    Check(FT_Set_Char_Size(face, lettering.charWidth * 64, lettering.charHeight * 64, 72, 72),
          "setting the size");
    std::vector<Point> ink;
    int pen = 0;
    FT_UInt previous = 0;
    for (const char* c = lettering.text; *c != '\0'; ++c) {
        FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(uint8_t(*c)));
        if (previous != 0) {
            FT_Vector kerning;
            Check(FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning), "kerning");
            pen += int(kerning.x >> 6);
        }
        Check(FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), "rendering");
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column)
                if (bitmap.buffer[int(row) * bitmap.pitch + int(column / 8)] & (0x80 >> column % 8))
                    ink.push_back({pen + slot->bitmap_left + int(column),
                                   int(row) - slot->bitmap_top});
        pen += int(slot->advance.x >> 6);
        previous = glyph;
    }
    return ink;
}

void Letter(std::vector<Rgb>& canvas, FT_Face face, const Lettering& lettering)
{
    const std::vector<Point> ink = InkOf(face, lettering);
    int left = INT_MAX, top = INT_MAX;
    for (const Point& p : ink) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    for (const Point& p : ink) {
        const int x = p.x - left + lettering.left;
        const int y = p.y - top + lettering.top;
        if (x < 0 || x >= Width || y < 0 || y >= Height)
            throw std::runtime_error(std::string("banner: \"") + lettering.text +
                                     "\" does not fit");
        canvas[size_t(y * Width + x)] = lettering.colour;
    }
}

std::vector<Rgb> Paint(const std::string& fontPath)
{
    std::vector<Rgb> canvas(Width * Height, Black);
    FT_Library library;
    Check(FT_Init_FreeType(&library), "starting");
    FT_Face face;
    Check(FT_New_Face(library, fontPath.c_str(), 0, &face), ("opening " + fontPath).c_str());
    for (const Lettering& lettering : Letterings)
        Letter(canvas, face, lettering);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return canvas;
}

}  // namespace

Bytes BannerFile(const std::string& fontPath)
{
    const std::vector<Rgb> canvas = Paint(fontPath);
    const uint32_t imageSize = Height * RowBytes;
    const uint32_t pixelsAt = 14 + InfoHeaderSize;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, pixelsAt + imageSize);
    PutU32(out, 0);  // reserved
    PutU32(out, pixelsAt);
    PutInfoHeader(out, Width, Height, 24, imageSize, PixelsPerMetre);
    for (int y = Height - 1; y >= 0; --y)  // bottom row first
        for (int x = 0; x < Width; ++x) {
            const Rgb& pixel = canvas[size_t(y * Width + x)];
            out.push_back(pixel.blue);
            out.push_back(pixel.green);
            out.push_back(pixel.red);
        }
    return out;
}

std::string BannerMadeWith(const std::string& fontPath, const std::string& fontSha256)
{
    FT_Library library;
    Check(FT_Init_FreeType(&library), "starting");
    FT_Int major, minor, patch;
    FT_Library_Version(library, &major, &minor, &patch);
    FT_Done_FreeType(library);
    const std::string fontName = fontPath.substr(fontPath.find_last_of('/') + 1);
    return "FreeType " + std::to_string(major) + "." + std::to_string(minor) + "." +
           std::to_string(patch) + ", " + fontName + " sha256 " + fontSha256;
}

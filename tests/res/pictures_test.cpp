// The picture files kept in res/: that they are what the generator makes
// now (the banner's letters where the same FreeType and font drew them),
// and that they hold what the program shows: a 32 x 32, 16-colour mouse
// icon on a transparent ground, and a three-colour lettered banner.
#include "pictures.h"
#include "tests/win_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <tuple>

namespace {

const std::string ResDir = ZELVIMO_RES_DIR;
const size_t BannerPixelsAt = 14 + 40;

// The letter pixels are FreeType's drawing of a font, and another FreeType
// or font may set others though nothing is wrong: they are compared only
// where the pictures were made with the same two. The rest of both files,
// the whole icon and the banner's headers, is the generator's alone and is
// compared everywhere.
TEST(PictureFiles, AreWhatTheGeneratorMakesNow)
{
    const Bytes record = ReadFileBytes(ResDir + "/pictures.made-with");
    const std::string keptWith(record.begin(), std::find(record.begin(), record.end(), '\n'));
    const std::string hereWith = BannerMadeWith(ARTGEN_FONT, ARTGEN_FONT_SHA256);
    const bool sameLettering = keptWith == hereWith;
    const size_t NoLetters = SIZE_MAX;
    const struct {
        const char* file;
        Bytes made;
        size_t lettersAt;  // where the pixels that the font draws start
    } cases[] = {
        {"zelvimo.ico", IconFile(), NoLetters},
        {"banner.bmp", BannerFile(ARTGEN_FONT), BannerPixelsAt},
    };
    for (const auto& c : cases) {
        const Bytes kept = ReadFileBytes(ResDir + "/" + c.file);
        const bool lettered = c.lettersAt != NoLetters;
        const bool whole = !lettered || sameLettering;
        std::string how = "compared byte for byte";
        if (!whole)
            how = "compared but for the letter pixels, made with " + keptWith + ", here " + hereWith;
        else if (lettered)
            how += ", letters made with " + keptWith + " as here";
        const size_t comparedTo = whole ? SIZE_MAX : c.lettersAt;
        const auto keptEnd = kept.begin() + ptrdiff_t(std::min(comparedTo, kept.size()));
        const auto madeEnd = c.made.begin() + ptrdiff_t(std::min(comparedTo, c.made.size()));
        const auto differ = std::mismatch(kept.begin(), keptEnd, c.made.begin(), madeEnd);
        EXPECT_TRUE(kept.size() == c.made.size() && differ.first == keptEnd)
            << c.file << " (" << how << "): " << kept.size() << " bytes kept, " << c.made.size()
            << " made, first difference at " << (differ.first - kept.begin())
            << "; build the target update_pictures";
        if (!whole)
            std::printf("%s: letter pixels not compared: made with %s, here %s\n", c.file,
                        keptWith.c_str(), hereWith.c_str());
    }
}

// ---- The icon ----

const size_t IconImageAt = 22;  // after the directory and its one entry
const size_t IconColoursAt = IconImageAt + 40 + 64;
const size_t IconMaskAt = IconColoursAt + 32 * 16;
const int Side = 32;

enum Colour : uint8_t { Black = 0, DarkBlue = 4, LightGrey = 7, DarkGrey = 8, White = 15 };
const int Ground = -1;

struct Pixel {
    uint8_t colour;
    bool transparent;
};

// The icon as the screen sees it, top row first.
struct IconPicture {
    Pixel at[Side][Side];

    bool Opaque(int x, int y) const
    {
        return x >= 0 && x < Side && y >= 0 && y < Side && !at[y][x].transparent;
    }

    // The colour shown at a place, or Ground where the icon lets the
    // screen through or has ended.
    int Shown(int x, int y) const { return Opaque(x, y) ? at[y][x].colour : Ground; }
};

IconPicture Decode(const Bytes& file)
{
    IconPicture picture;
    for (int y = 0; y < Side; ++y) {
        const int row = Side - 1 - y;  // stored bottom row first
        for (int x = 0; x < Side; ++x) {
            const uint8_t pair = U8(file, IconColoursAt + size_t(row * 16 + x / 2));
            const uint8_t mask = U8(file, IconMaskAt + size_t(row * 4 + x / 8));
            picture.at[y][x] = {uint8_t(x % 2 == 0 ? pair >> 4 : pair & 15),
                                (mask & 0x80 >> x % 8) != 0};
        }
    }
    return picture;
}

class IconFileTest : public ::testing::Test {
protected:
    const Bytes file = ReadFileBytes(ResDir + "/zelvimo.ico");
};

TEST_F(IconFileTest, HoldsOneImageWithTheStandardPalette)
{
    ASSERT_EQ(file.size(), IconImageAt + kIconImageBytes);
    EXPECT_EQ(U16(file, 0), 0);
    EXPECT_EQ(U16(file, 2), 1) << "type: icon";
    EXPECT_EQ(U16(file, 4), 1) << "image count";
    EXPECT_EQ(ReadIconEntry(file, 6), kIconEntry);
    EXPECT_EQ(U32(file, 18), IconImageAt);
    EXPECT_EQ(ReadInfoHeader(file, IconImageAt), kIconImageHeader);

    // The 16 colours of every Windows display, as blue, green, red, 0.
    const uint8_t standard[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    for (int i = 0; i < 16; ++i) {
        const size_t at = IconImageAt + 40 + size_t(4 * i);
        EXPECT_EQ(std::make_tuple(U8(file, at + 2), U8(file, at + 1), U8(file, at), U8(file, at + 3)),
                  std::make_tuple(standard[i][0], standard[i][1], standard[i][2], 0))
            << "palette entry " << i;
    }
}

TEST_F(IconFileTest, ShowsTheMouseInItsColoursOnATransparentGround)
{
    const IconPicture icon = Decode(file);
    const std::set<uint8_t> allowed = {Black, DarkBlue, LightGrey, DarkGrey, White};
    std::set<uint8_t> used;
    int opaque = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Pixel& p = icon.at[y][x];
            if (p.transparent) {
                // Drawn with XOR over the masked screen: any other colour
                // would show through.
                EXPECT_EQ(p.colour, 0) << "transparent pixel " << x << "," << y;
                continue;
            }
            ++opaque;
            used.insert(p.colour);
            EXPECT_EQ(allowed.count(p.colour), 1u) << "colour " << int(p.colour) << " at " << x
                                                   << "," << y;
        }
    EXPECT_EQ(used, allowed) << "every colour of the picture is used";
    for (int corner : {0, Side - 1})
        for (int other : {0, Side - 1})
            EXPECT_FALSE(icon.Opaque(corner, other)) << "corner " << corner << "," << other;

    // Mouse and cable are one piece: nothing stray around them.
    int reached = 0;
    bool seen[Side][Side] = {};
    std::vector<std::pair<int, int>> todo;
    for (int i = 0; i < Side * Side && todo.empty(); ++i)
        if (icon.Opaque(i % Side, i / Side))
            todo.push_back({i % Side, i / Side});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (!icon.Opaque(x, y) || seen[y][x])
            continue;
        seen[y][x] = true;
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                todo.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(reached, opaque);

    // The cable runs out to the top-left corner.
    EXPECT_TRUE(icon.Opaque(1, 0) || icon.Opaque(0, 1) || icon.Opaque(1, 1) ||
                icon.Opaque(2, 0) || icon.Opaque(0, 2));

    // The blue stroke lies on the body, and the body's shading falls to
    // its right and lower side.
    double whiteX = 0, whiteY = 0, greyX = 0, greyY = 0;
    int whites = 0, greys = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const int colour = icon.Shown(x, y);
            if (colour == DarkBlue) {
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int beside = icon.Shown(x + dx, y + dy);
                    EXPECT_TRUE(beside == White || beside == DarkBlue)
                        << "beside the stroke at " << x << "," << y;
                }
            } else if (colour == White) {
                whiteX += x, whiteY += y, ++whites;
            } else if (colour == LightGrey) {
                greyX += x, greyY += y, ++greys;
            }
        }
    ASSERT_GT(whites, 0);
    ASSERT_GT(greys, 0);
    EXPECT_GT(greyX / greys, whiteX / whites + 2);
    EXPECT_GT(greyY / greys, whiteY / whites + 2);
}

// ---- The banner ----

const int BannerWidth = 300, BannerHeight = 100;

struct Rgb {
    uint8_t red, green, blue;
    bool operator<(const Rgb& o) const
    {
        return std::tie(red, green, blue) < std::tie(o.red, o.green, o.blue);
    }
    bool operator==(const Rgb& o) const
    {
        return std::tie(red, green, blue) == std::tie(o.red, o.green, o.blue);
    }
};

class BannerFileTest : public ::testing::Test {
protected:
    const Bytes file = ReadFileBytes(ResDir + "/banner.bmp");

    // Top row first.
    Rgb At(int x, int y) const
    {
        const size_t at = BannerPixelsAt + size_t((BannerHeight - 1 - y) * BannerWidth * 3 + x * 3);
        return {U8(file, at + 2), U8(file, at + 1), U8(file, at)};
    }
};

TEST_F(BannerFileTest, IsA300By100TrueColourBitmap)
{
    ASSERT_EQ(file.size(), 14 + kBannerDibBytes);
    EXPECT_EQ(U16(file, 0), 'B' | 'M' << 8);
    EXPECT_EQ(U32(file, 2), 14 + kBannerDibBytes);
    EXPECT_EQ(U32(file, 6), 0u);
    EXPECT_EQ(U32(file, 10), BannerPixelsAt) << "no colour table";
    EXPECT_EQ(ReadInfoHeader(file, 14), kBannerHeader);
}

TEST_F(BannerFileTest, LettersEachLineInItsOwnColourAndPlace)
{
    // Where each line's ink is expected, edge by edge, give or take
    // Slack pixels; the name's right end is left to its lettering.
    const int Slack = 2;
    const struct Line {
        const char* text;
        Rgb colour;
        int left, top, rightFrom, rightTo, bottom;
    } lines[] = {
        {"Zelvimo", {192, 192, 192}, 16, 13, 100, 200, 44},
        {"Version 1.0 pour C++", {0, 128, 128}, 84, 59, 278 - Slack, 278 + Slack, 76},
    };
    const Rgb black = {0, 0, 0};

    std::set<Rgb> colours;
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            colours.insert(At(x, y));
    EXPECT_EQ(colours, (std::set<Rgb>{black, lines[0].colour, lines[1].colour}))
        << "black and the two lines' colours, nothing smoothed between them";

    for (const Line& line : lines) {
        int left = BannerWidth, top = BannerHeight, right = -1, bottom = -1, inked = 0;
        for (int y = 0; y < BannerHeight; ++y)
            for (int x = 0; x < BannerWidth; ++x)
                if (At(x, y) == line.colour) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    ++inked;
                }
        SCOPED_TRACE(line.text);
        EXPECT_NEAR(left, line.left, Slack);
        EXPECT_NEAR(top, line.top, Slack);
        EXPECT_NEAR(bottom, line.bottom, Slack);
        EXPECT_GE(right, line.rightFrom);
        EXPECT_LE(right, line.rightTo);
        // Letters, not a stray dot or a filled block.
        const int box = (right - left + 1) * (bottom - top + 1);
        EXPECT_GT(inked, box / 8);
        EXPECT_LT(inked, box / 2);
    }
}

}  // namespace

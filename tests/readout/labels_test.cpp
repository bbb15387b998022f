// The readout lines: digit fields written in place into fixed templates, and
// the resolution line assembled once.
#include "readout/readout.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

const std::string kSizeTemplate = "Taille de la Fen\xEAtre:    X =         Y =          ";
const std::string kPositionTemplate = "Position de la Fen\xEAtre:    X =         Y =          ";
const std::string kMouseTemplate =
    "Coordonn\xE9" "es de la Souris:    X =         Y =          ";

// The program's texts as it builds them, copied before any test writes into
// them: the arrays are constant-initialised, so they hold their first bytes
// before any dynamic initialisation runs.
struct BuiltTexts {
    char size[64], position[64], mouse[64], resolution[52];
    BuiltTexts()
    {
        memcpy(size, SizeText, sizeof size);
        memcpy(position, PositionText, sizeof position);
        memcpy(mouse, MouseText, sizeof mouse);
        memcpy(resolution, ResolutionText, sizeof resolution);
    }
} const Built;

struct Template {
    const char* name;
    char* text;
    const char* built;  // the program's array as it starts
    const std::string* initial;
    int fieldX;
    int fieldY;
};

const Template kTemplates[] = {
    {"SizeText", SizeText, Built.size, &kSizeTemplate, SizeFieldX, SizeFieldY},
    {"PositionText", PositionText, Built.position, &kPositionTemplate, PositionFieldX,
     PositionFieldY},
    {"MouseText", MouseText, Built.mouse, &kMouseTemplate, MouseFieldX, MouseFieldY},
};

void Write(char* text, int first, int32_t value)
{
    SplitDigits(value);
    WriteDigits(text, first);
}

std::string Field(const char* text, int first)
{
    return std::string(text + first, 4);
}

// Every test starts from the texts as the program built them.
class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Template& t : kTemplates)
            memcpy(t.text, t.built, 64);
        memcpy(ResolutionText, Built.resolution, sizeof ResolutionText);
    }
};

// The program's own arrays, all their bytes, against the layout.
TEST_F(Labels, TemplatesHaveTheirLayout)
{
    EXPECT_EQ(kSizeTemplate.size(), 50u);
    EXPECT_EQ(kPositionTemplate.size(), 52u);
    EXPECT_EQ(kMouseTemplate.size(), 54u);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(Built.resolution[i], '\0') << "ResolutionText byte " << i;
    for (const Template& t : kTemplates) {
        EXPECT_EQ(std::string(t.built), *t.initial) << t.name;
        EXPECT_EQ(std::string(t.built + t.fieldX - 4, 4), "X = ") << t.name;
        EXPECT_EQ(std::string(t.built + t.fieldY - 4, 4), "Y = ") << t.name;
        EXPECT_EQ(t.fieldY + 4 + 5, static_cast<int>(t.initial->size())) << t.name;
        for (int i = static_cast<int>(t.initial->size()); i < 64; ++i)
            EXPECT_EQ(t.built[i], '\0') << t.name << " byte " << i;
    }
}

TEST_F(Labels, WriteDigitsFillsTheFieldWithLeadingZeros)
{
    struct Case {
        char* text;
        int first;
        int32_t value;
        const char* digits;
    } cases[] = {
        {SizeText, SizeFieldX, 492, "0492"},         {SizeText, SizeFieldY, 373, "0373"},
        {PositionText, PositionFieldX, 262, "0262"}, {PositionText, PositionFieldY, 184, "0184"},
        {MouseText, MouseFieldX, 5, "0005"},         {MouseText, MouseFieldY, 1023, "1023"},
        {SizeText, SizeFieldX, 0, "0000"},           {SizeText, SizeFieldY, 9999, "9999"},
        {PositionText, PositionFieldX, -8, "0000"},  {SizeText, SizeFieldX, 65535, "9999"},
    };
    for (const Case& c : cases) {
        Write(c.text, c.first, c.value);
        EXPECT_EQ(Field(c.text, c.first), c.digits) << c.value << " at " << c.first;
    }
}

TEST_F(Labels, WritingXLeavesYBlank)
{
    Write(SizeText, SizeFieldX, 492);
    EXPECT_EQ(Field(SizeText, SizeFieldY), "    ");
    EXPECT_EQ(std::string(SizeText),
              "Taille de la Fen\xEAtre:    X = 0492    Y =          ");
}

TEST_F(Labels, CellAboveNineLeavesItsByte)
{
    DigitCells = {1, 2, 3, 10, 0.0f};
    WriteDigits(MouseText, MouseFieldX);
    EXPECT_EQ(Field(MouseText, MouseFieldX), "123 ");

    Write(MouseText, MouseFieldY, 456);
    DigitCells = {1, 2, 3, 0xFFFFFFF6u, 0.0f};
    WriteDigits(MouseText, MouseFieldY);
    EXPECT_EQ(Field(MouseText, MouseFieldY), "1236");
}

TEST_F(Labels, OnlyTheDigitFieldsEverChange)
{
    const int32_t values[] = {0, 7, 42, 999, 1000, 9999, -1, -5000, 10000, 65535, 123};
    for (int32_t value : values) {
        for (const Template& t : kTemplates) {
            Write(t.text, t.fieldX, value);
            Write(t.text, t.fieldY, 9999 - value);
        }
    }
    for (const Template& t : kTemplates) {
        ASSERT_EQ(strlen(t.text), t.initial->size()) << t.name;
        for (size_t i = 0; i < t.initial->size(); ++i) {
            const bool inField = (int(i) >= t.fieldX && int(i) < t.fieldX + 4) ||
                                 (int(i) >= t.fieldY && int(i) < t.fieldY + 4);
            if (!inField) {
                EXPECT_EQ(t.text[i], (*t.initial)[i]) << t.name << " byte " << i;
            }
        }
        EXPECT_EQ(Field(t.text, t.fieldX), "0123") << t.name;
        EXPECT_EQ(Field(t.text, t.fieldY), "9876") << t.name;
    }
}

TEST_F(Labels, AppendNumberDropsLeadingZerosOfThousandsAndHundredsOnly)
{
    const struct {
        int32_t value;
        const char* appended;
    } cases[] = {
        {1280, "1280"}, {1005, "1005"}, {1024, "1024"}, {100, "100"}, {640, "640"},
        {80, "80"},     {10, "10"},     {5, "05"},      {0, "00"},    {9999, "9999"},
        {10000, "9999"}, {-3, "00"},
    };
    for (const auto& c : cases) {
        memset(ResolutionText, 0, sizeof ResolutionText);
        AppendNumber(c.value);
        EXPECT_STREQ(ResolutionText, c.appended) << c.value;
    }
}

TEST_F(Labels, ResolutionLine)
{
    const std::string prefix = "R\xE9solution de l'Ecran:     X = ";
    ASSERT_EQ(prefix.size(), 31u);
    const struct {
        int32_t width, height;
        const char* line;
    } cases[] = {
        {1024, 768, "1024    Y = 768"},  {800, 600, "800    Y = 600"},
        {1280, 1024, "1280    Y = 1024"}, {640, 480, "640    Y = 480"},
        {320, 200, "320    Y = 200"},    {10000, 12000, "9999    Y = 9999"},
    };
    for (const auto& c : cases) {
        memset(ResolutionText, 0, sizeof ResolutionText);
        BuildResolutionText(c.width, c.height);
        EXPECT_EQ(std::string(ResolutionText), prefix + c.line) << c.width << 'x' << c.height;
    }
    memset(ResolutionText, 0, sizeof ResolutionText);
    BuildResolutionText(1280, 1024);
    EXPECT_EQ(strlen(ResolutionText), 47u);
}

// However often it is appended to, the line stays inside its array.
TEST_F(Labels, AppendTextNeverOverrunsTheLine)
{
    for (int i = 0; i < 10; ++i)
        AppendText("0123456789");
    EXPECT_EQ(strlen(ResolutionText), sizeof ResolutionText - 1);
}

}  // namespace

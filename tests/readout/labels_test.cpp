// The readout lines: digit fields written in place into fixed templates, and
// the resolution line assembled once.
#include "readout/readout.h"
#include "tests/support/readout_lines.h"
#include "tests/support/readout_values.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// The readout values as the program builds them, copied before any test
// writes into them.
const ReadoutValues Built = TakeReadoutValues();

struct Template {
    const ReadoutTemplate& line;
    char* text;         // the program's array
    const char* built;  // the same as the program starts
};

const Template kTemplates[] = {
    {SizeTemplate, SizeText, Built.SizeText},
    {PositionTemplate, PositionText, Built.PositionText},
    {MouseTemplate, MouseText, Built.MouseText},
};

void Write(char* text, int first, int32_t value)
{
    SplitDigits(value);
    WriteDigits(text, first);
}

// The four bytes of a digit field.
std::string FieldAt(const char* text, int first)
{
    return std::string(text + first, 4);
}

// Every test starts from the values as the program built them.
class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        PutReadoutValues(Built);
    }
};

// The program's own arrays as it starts, all their bytes: the templates
// with the zeros behind them, and no resolution line yet.
TEST_F(Labels, TemplatesHaveTheirLayout)
{
    for (size_t i = 0; i < sizeof Built.ResolutionText; ++i)
        EXPECT_EQ(Built.ResolutionText[i], '\0') << "ResolutionText byte " << i;
    for (const Template& t : kTemplates) {
        EXPECT_STREQ(t.built, t.line.blank) << t.line.name;
        for (size_t i = strlen(t.line.blank); i < sizeof Built.SizeText; ++i)
            EXPECT_EQ(t.built[i], '\0') << t.line.name << " byte " << i;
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
        {SizeText, SizeTemplate.fieldX, 492, "0492"},
        {SizeText, SizeTemplate.fieldY, 373, "0373"},
        {PositionText, PositionTemplate.fieldX, 262, "0262"},
        {PositionText, PositionTemplate.fieldY, 184, "0184"},
        {MouseText, MouseTemplate.fieldX, 5, "0005"},
        {MouseText, MouseTemplate.fieldY, 1023, "1023"},
        {SizeText, SizeTemplate.fieldX, 0, "0000"},
        {SizeText, SizeTemplate.fieldY, 9999, "9999"},
        {PositionText, PositionTemplate.fieldX, -8, "0000"},
        {SizeText, SizeTemplate.fieldX, 65535, "9999"},
    };
    for (const Case& c : cases) {
        Write(c.text, c.first, c.value);
        EXPECT_EQ(FieldAt(c.text, c.first), c.digits) << c.value << " at " << c.first;
    }
}

TEST_F(Labels, WritingXLeavesYBlank)
{
    Write(SizeText, SizeTemplate.fieldX, 492);
    EXPECT_EQ(FieldAt(SizeText, SizeTemplate.fieldY), "    ");
    EXPECT_EQ(std::string(SizeText), FilledLine(SizeTemplate, "0492", "    "));
}

TEST_F(Labels, CellAboveNineLeavesItsByte)
{
    DigitCells = {1, 2, 3, 10, 0.0f};
    WriteDigits(MouseText, MouseTemplate.fieldX);
    EXPECT_EQ(FieldAt(MouseText, MouseTemplate.fieldX), "123 ");

    Write(MouseText, MouseTemplate.fieldY, 456);
    DigitCells = {1, 2, 3, 0xFFFFFFF6u, 0.0f};
    WriteDigits(MouseText, MouseTemplate.fieldY);
    EXPECT_EQ(FieldAt(MouseText, MouseTemplate.fieldY), "1236");
}

TEST_F(Labels, OnlyTheDigitFieldsEverChange)
{
    const int32_t values[] = {0, 7, 42, 999, 1000, 9999, -1, -5000, 10000, 65535, 123};
    for (int32_t value : values) {
        for (const Template& t : kTemplates) {
            Write(t.text, t.line.fieldX, value);
            Write(t.text, t.line.fieldY, 9999 - value);
        }
    }
    for (const Template& t : kTemplates)
        EXPECT_EQ(std::string(t.text), FilledLine(t.line, "0123", "9876")) << t.line.name;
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

// The numbers with the line's fixed pieces around them; the widest line,
// four digits each, stays whole inside its array.
TEST_F(Labels, ResolutionLine)
{
    const struct {
        int32_t width, height;
        const char* shownWidth;
        const char* shownHeight;
    } cases[] = {
        {1024, 768, "1024", "768"}, {800, 600, "800", "600"},   {1280, 1024, "1280", "1024"},
        {640, 480, "640", "480"},   {320, 200, "320", "200"},   {10000, 12000, "9999", "9999"},
    };
    for (const auto& c : cases) {
        memset(ResolutionText, 0, sizeof ResolutionText);
        BuildResolutionText(c.width, c.height);
        EXPECT_EQ(std::string(ResolutionText), ResolutionLineWith(c.shownWidth, c.shownHeight))
            << c.width << 'x' << c.height;
    }
    EXPECT_LT(ResolutionLine(9999, 9999).size(), sizeof ResolutionText)
        << "the widest line and its terminator";
}

// The tests' own reading of a resolution line, which the fuzzer and the
// drawn cases rely on: the numbers where they stand, and nothing for a line
// that is not one.
TEST(ResolutionNumbers, FindTheNumbersOfALineAndNothingElse)
{
    const size_t width = strlen(ResolutionPrefix);
    const std::vector<LineNumber> numbers = ResolutionNumbers(ResolutionLine(1024, 768));
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_STREQ(numbers[0].role, "width");
    EXPECT_EQ(numbers[0].first, width);
    EXPECT_EQ(numbers[0].length, 4u);
    EXPECT_STREQ(numbers[1].role, "height");
    EXPECT_EQ(numbers[1].first, width + 4 + strlen(ResolutionSeparator));
    EXPECT_EQ(numbers[1].length, 3u);
    const std::string notLines[] = {
        "",
        ResolutionPrefix,
        ResolutionLineWith("5", "768"),
        ResolutionLineWith("10000", "768"),
        ResolutionLineWith("1024", ""),
        ResolutionLine(1024, 768) + " ",
        "x" + ResolutionLine(1024, 768),
    };
    for (const std::string& line : notLines)
        EXPECT_TRUE(ResolutionNumbers(line).empty()) << "\"" << line << "\"";
}

// However often it is appended to, the line stays inside its array.
TEST_F(Labels, AppendTextNeverOverrunsTheLine)
{
    for (int i = 0; i < 10; ++i)
        AppendText("0123456789");
    EXPECT_EQ(strlen(ResolutionText), sizeof ResolutionText - 1);
}

}  // namespace

#include "IntegerParser.h"

#include "Error.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

struct Accepted
{
    const char* Name;
    const char* Text;
    std::int32_t Value;
};

void PrintTo(const Accepted& value, std::ostream* out)
{
    *out << value.Name;
}

class IntegerParserAcceptsTest : public testing::TestWithParam<Accepted>
{ };

TEST_P(IntegerParserAcceptsTest, ReadsTheValue)
{
    EXPECT_EQ(ParseInteger(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(Forms, IntegerParserAcceptsTest,
    testing::Values(Accepted { "Decimal", "256", 256 }, Accepted { "Zero", "0", 0 },
        Accepted { "Plus", "+14", 14 }, Accepted { "Minus", "-14", -14 },
        Accepted { "MinusZero", "-0", 0 }, Accepted { "LeadingBlanks", "   14", 14 },
        Accepted { "LeadingZeros", "007", 7 }, Accepted { "Largest", "2147483647", 2147483647 },
        Accepted { "Smallest", "-2147483648", -2147483647 - 1 }, Accepted { "Dollar", "$1F", 31 },
        Accepted { "SmallX", "x10", 16 }, Accepted { "CapitalX", "X10", 16 },
        Accepted { "ZeroSmallX", "0x1f", 31 }, Accepted { "ZeroCapitalX", "0XFF", 255 },
        Accepted { "BlankBeforeHex", " $10", 16 }, Accepted { "HexBitPattern", "$FFFFFFFF", -1 },
        Accepted { "HexHighBit", "$80000000", -2147483647 - 1 },
        Accepted { "HexLeadingZeros", "$000000010", 16 }),
    [](const testing::TestParamInfo<Accepted>& info) { return info.param.Name; });

struct Rejected
{
    const char* Name;
    std::string Text;
};

void PrintTo(const Rejected& value, std::ostream* out)
{
    *out << value.Name;
}

class IntegerParserRejectsTest : public testing::TestWithParam<Rejected>
{ };

TEST_P(IntegerParserRejectsTest, NamesTheTextInTheMessage)
{
    try {
        ParseInteger(GetParam().Text);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(
            std::string(error.what()), "'" + GetParam().Text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, IntegerParserRejectsTest,
    testing::Values(Rejected { "Empty", "" }, Rejected { "OnlyBlanks", "   " },
        Rejected { "TrailingBlank", "14 " }, Rejected { "LeadingTab", "\t14" },
        Rejected { "SignOnly", "-" }, Rejected { "TwoSigns", "+-1" },
        Rejected { "BlankAfterSign", "- 1" }, Rejected { "Letters", "abc" },
        Rejected { "DigitsThenLetter", "12a" }, Rejected { "DecimalPoint", "1.5" },
        Rejected { "TooLarge", "2147483648" }, Rejected { "TooSmall", "-2147483649" },
        Rejected { "HugeDecimal", "99999999999999999999" }, Rejected { "HexWithoutDigits", "$" },
        Rejected { "ZeroXWithoutDigits", "0x" }, Rejected { "HexTooLarge", "$100000000" },
        Rejected { "SignBeforeHex", "-$10" }, Rejected { "PlusBeforeHex", "+0x10" },
        Rejected { "BadHexDigit", "$1G" }, Rejected { "HexPrefixTwice", "0x0x1" }),
    [](const testing::TestParamInfo<Rejected>& info) { return info.param.Name; });

TEST(IntegerParserTest, ShowsWindows1251TextAsUtf8InTheMessage)
{
    try {
        ParseInteger("\xC0");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "'\u0410' is not a valid integer value");
    }
}

} // namespace
} // namespace tessograph

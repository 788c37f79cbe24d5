#include "OneLine.h"

#include <gtest/gtest.h>
#include <string>

namespace tessograph {
namespace {

struct OneLineCase
{
    std::string Name;
    std::string Bytes;
    std::string Shown;
    friend void PrintTo(const OneLineCase& row, std::ostream* out) { *out << row.Name; }
};

class OneLineTest : public ::testing::TestWithParam<OneLineCase>
{ };

TEST_P(OneLineTest, EscapesWhatCouldBreakOrForgeALine)
{
    EXPECT_EQ(OnOneLine(GetParam().Bytes), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Bytes, OneLineTest,
    ::testing::ValuesIn(std::vector<OneLineCase> {
        { "Empty", "", "" },
        { "PlainAscii", "letters/a.bmp: 12 x 4 ~", "letters/a.bmp: 12 x 4 ~" },
        { "RussianUtf8", "\u0411\u0443\u043A\u0432\u0430 \u0451",
            "\u0411\u0443\u043A\u0432\u0430 \u0451" },
        { "LineFeed", "no\ndir", "no\\x0Adir" },
        { "CarriageReturn", "a\rb", "a\\x0Db" },
        { "Tab", "a\tb", "a\\x09b" },
        { "Delete", "a\x7F", "a\\x7F" },
        { "Escape", "\x1B[31mred", "\\x1B[31mred" },
        { "Nul", std::string("a\0b", 3), "a\\x00b" },
        // Else an escaped byte and a name that holds "\x0A" would look the same.
        { "Backslash", "a\\x0A", "a\\\\x0A" },
        { "StrayByte",
            "a\xFF"
            "b",
            "a\\xFFb" },
        { "StrayContinuationByte", "\x80", "\\x80" },
        { "TruncatedSequence", "\xD0", "\\xD0" },
        { "TruncatedBeforeAnAsciiByte",
            "\xE2\x82"
            "A",
            "\\xE2\\x82A" },
        { "OverlongNul", "\xC0\x80", "\\xC0\\x80" },
        { "Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80" },
        { "BeyondTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80" },
        { "FourByteEmoji", "\U0001F600", "\U0001F600" },
    }),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace tessograph

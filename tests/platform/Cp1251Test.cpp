#include "Cp1251.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

struct Mapping
{
    const char* name;
    unsigned char byte;
    char32_t codePoint;
};

void PrintTo(const Mapping& value, std::ostream* out)
{
    *out << value.name;
}

class Cp1251MappingTest : public testing::TestWithParam<Mapping>
{ };

TEST_P(Cp1251MappingTest, MapsBothWays)
{
    EXPECT_EQ(Cp1251ToUnicode(GetParam().byte), GetParam().codePoint);
    EXPECT_EQ(UnicodeToCp1251(GetParam().codePoint), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Characters, Cp1251MappingTest,
    testing::Values(Mapping { "Ascii", 'A', U'A' }, Mapping { "CyrillicCapitalA", 0xC0, U'\u0410' },
        Mapping { "CyrillicSmallYa", 0xFF, U'\u044F' }, Mapping { "CapitalIo", 0xA8, U'\u0401' },
        Mapping { "SmallIo", 0xB8, U'\u0451' }, Mapping { "CapitalDje", 0x80, U'\u0402' },
        Mapping { "Euro", 0x88, U'\u20AC' }, Mapping { "NoBreakSpace", 0xA0, U'\u00A0' },
        Mapping { "Numero", 0xB9, U'\u2116' }, Mapping { "Micro", 0xB5, U'\u00B5' },
        Mapping { "UnassignedByteKeepsItsValue", 0x98, U'\u0098' }),
    [](const testing::TestParamInfo<Mapping>& info) { return info.param.name; });

TEST(Cp1251Test, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251Test, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToCp1251("a\u00E9b\u4E2D\U0001F600c"), "a?b??c");
    EXPECT_EQ(Utf8ToCp1251("\xFF\xC3"), "??");
    EXPECT_EQ(Utf8ToCp1251("\xC0\x80"), "?"); // overlong NUL is no NUL
}

TEST(Cp1251Test, UpperCaseMapsExactlyTheSmallLetters)
{
    std::string small = "abcdefghijklmnopqrstuvwxyz";
    std::string capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int byte = 0xE0; byte <= 0xFF; ++byte) {
        small += static_cast<char>(byte);
        capital += static_cast<char>(byte - 0x20);
    }
    small += "\x83\x90\x9A\x9C\x9D\x9E\x9F\xA2\xB3\xB4\xB8\xBA\xBC\xBE\xBF";
    capital += "\x81\x80\x8A\x8C\x8D\x8E\x8F\xA1\xB2\xA5\xA8\xAA\xA3\xBD\xAF";

    for (int byte = 0; byte < 256; ++byte) {
        const std::size_t at = small.find(static_cast<char>(byte));
        const auto expected = at == std::string::npos ? static_cast<unsigned char>(byte)
                                                      : static_cast<unsigned char>(capital[at]);
        EXPECT_EQ(Cp1251UpperCase(static_cast<unsigned char>(byte)), expected) << "byte " << byte;
    }
}

} // namespace
} // namespace tessograph

#include "Cp1251.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace tessograph {
namespace {

struct Mapping
{
    const char* Name;
    unsigned char Byte;
    char32_t CodePoint;
};

void PrintTo(const Mapping& value, std::ostream* out)
{
    *out << value.Name;
}

class Cp1251MappingTest : public testing::TestWithParam<Mapping>
{ };

TEST_P(Cp1251MappingTest, MapsBothWays)
{
    EXPECT_EQ(Cp1251ToUnicode(GetParam().Byte), GetParam().CodePoint);
    EXPECT_EQ(UnicodeToCp1251(GetParam().CodePoint), GetParam().Byte);
}

INSTANTIATE_TEST_SUITE_P(Characters, Cp1251MappingTest,
    testing::Values(Mapping { "Ascii", 'A', U'A' }, Mapping { "CyrillicCapitalA", 0xC0, U'\u0410' },
        Mapping { "CyrillicSmallYa", 0xFF, U'\u044F' }, Mapping { "CapitalIo", 0xA8, U'\u0401' },
        Mapping { "SmallIo", 0xB8, U'\u0451' }, Mapping { "CapitalDje", 0x80, U'\u0402' },
        Mapping { "Euro", 0x88, U'\u20AC' }, Mapping { "NoBreakSpace", 0xA0, U'\u00A0' },
        Mapping { "Numero", 0xB9, U'\u2116' }, Mapping { "Micro", 0xB5, U'\u00B5' },
        Mapping { "UnassignedByteKeepsItsValue", 0x98, U'\u0098' }),
    [](const testing::TestParamInfo<Mapping>& info) { return info.param.Name; });

// The code page's published definition, byte by byte; 0x98 has no character and keeps its value.
// clang-format off
constexpr std::array<char32_t, 256> CodePoints = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, // 00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F, // 08
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, // 10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F, // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F, // 78
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};
// clang-format on

TEST(Cp1251Test, EveryByteMapsToItsCodePointAndBack)
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const auto codePoint = CodePoints[b];
        EXPECT_EQ(Cp1251ToUnicode(b), codePoint) << "byte " << byte;
        EXPECT_EQ(UnicodeToCp1251(codePoint), b) << "byte " << byte;
    }
}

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

TEST(Cp1251Test, ByteOfACodePointIsNoneOutsideTheCodePage)
{
    const struct
    {
        const char* Name;
        char32_t CodePoint;
        std::optional<unsigned char> Byte;
    } cases[] = {
        { "QuestionMark", U'?', '?' },
        { "Nul", U'\0', '\0' },
        { "Euro", U'\u20AC', 0x88 },
        { "CyrillicSmallYa", U'\u044F', 0xFF },
        { "UnassignedByteKeepsItsValue", U'\u0098', 0x98 },
        { "EAcute", U'\u00E9', std::nullopt },
        { "Han", U'\u4E2D', std::nullopt },
        { "BeyondTheBasicPlane", U'\U0001F600', std::nullopt },
        { "ReplacementCharacter", U'\uFFFD', std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ByteOf(c.CodePoint), c.Byte) << c.Name;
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

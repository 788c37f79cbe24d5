#include "Cp1251.h"

#include "Utf8.h"

#include <array>

namespace tessograph {

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are the contiguous Cyrillic block U+0410 to U+044F.
constexpr std::array<char16_t, 64> HighCharacters
    = { u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
          u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
          u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
          u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
          u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
          u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
          u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
          u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457' };

struct CasePair
{
    unsigned char Small;
    unsigned char Capital;
};

// Small letters of 0x80 to 0xBF whose capitals lie elsewhere in that range.
constexpr std::array<CasePair, 15> HighCasePairs = { {
    { 0x83, 0x81 },
    { 0x90, 0x80 },
    { 0x9A, 0x8A },
    { 0x9C, 0x8C },
    { 0x9D, 0x8D },
    { 0x9E, 0x8E },
    { 0x9F, 0x8F },
    { 0xA2, 0xA1 },
    { 0xB3, 0xB2 },
    { 0xB4, 0xA5 },
    { 0xB8, 0xA8 },
    { 0xBA, 0xAA },
    { 0xBC, 0xA3 },
    { 0xBE, 0xBD },
    { 0xBF, 0xAF },
} };

} // namespace

char32_t Cp1251ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return HighCharacters[byte - 0x80];
}

unsigned char UnicodeToCp1251(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<unsigned char>(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
    for (std::size_t i = 0; i < HighCharacters.size(); ++i) {
        if (HighCharacters[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

std::optional<unsigned char> Cp1251ByteOf(char32_t codePoint)
{
    const unsigned char byte = UnicodeToCp1251(codePoint);
    if (Cp1251ToUnicode(byte) != codePoint)
        return std::nullopt;
    return byte;
}

std::string Cp1251ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char byte : text)
        AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::string Utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const Utf8Step step = NextUtf8(text, index);
        out += static_cast<char>(step.Valid ? UnicodeToCp1251(step.CodePoint) : '?');
        index += step.Length;
    }
    return out;
}

unsigned char Cp1251UpperCase(unsigned char byte)
{
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0)
        return static_cast<unsigned char>(byte - 0x20);
    for (const CasePair pair : HighCasePairs) {
        if (pair.Small == byte)
            return pair.Capital;
    }
    return byte;
}

} // namespace tessograph

#include "MetricsFile.h"

#include "ByteSource.h"
#include "Error.h"
#include "TestFiles.h"
#include "Utf8.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tessograph {

// Failures name the values, not the structs' bytes.
void PrintTo(const GlyphPlacement& placement, std::ostream* out)
{
    *out << "{" << placement.XOffset << ", " << placement.YOffset << ", " << placement.XAdvance
         << "}";
}

void PrintTo(const CharacterMetrics& character, std::ostream* out)
{
    *out << CodePointName(character.CodePoint) << " variant " << character.Variant << " ";
    PrintTo(character.Placement, out);
}

void PrintTo(const KerningPair& pair, std::ostream* out)
{
    *out << CodePointName(pair.First) << " " << CodePointName(pair.Second) << " " << pair.Amount;
}

void PrintTo(const GlyphMetrics& metrics, std::ostream* out)
{
    *out << "line height " << metrics.LineHeight() << ", base " << metrics.Base();
    for (const CharacterMetrics& character : metrics.Characters()) {
        *out << "; ";
        PrintTo(character, out);
    }
    for (const KerningPair& pair : metrics.Pairs()) {
        *out << "; ";
        PrintTo(pair, out);
    }
}

namespace {

// The message of the reader's error, which must name the file.
std::string ErrorNaming(const std::string& file, const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& error) {
        EXPECT_EQ(error.File(), file);
        return error.what();
    }
    return "no error";
}

// What ParseMetrics makes of text; ReadMetricsFile must make the same of it on disk.
class MetricsFileTest : public testing::Test
{
protected:
    // No metrics where either refuses the text, so that the other rows of a table still run.
    GlyphMetrics Read(const std::string& text) const
    {
        const std::string path = m_folder.PathOf("metrics.fnt");
        WriteFileBytes(path, text);
        try {
            GlyphMetrics parsed = ParseMetrics(text, "given.fnt");
            EXPECT_EQ(ReadMetricsFile(path), parsed) << "read from the file";
            return parsed;
        } catch (const Error& error) {
            ADD_FAILURE() << "refused: " << error.what();
            return GlyphMetrics(0, 0, {}, {});
        }
    }

    std::string ErrorOfReading(const std::string& text) const
    {
        const std::string path = m_folder.PathOf("metrics.fnt");
        WriteFileBytes(path, text);
        const std::string message
            = ErrorNaming("given.fnt", [&] { ParseMetrics(text, "given.fnt"); });
        EXPECT_EQ(ErrorNaming(path, [&] { ReadMetricsFile(path); }), message)
            << "read from the file";
        return message;
    }

    TemporaryFolder m_folder;
};

const std::string Common = "common lineHeight=32 base=24\n";

TEST_F(MetricsFileTest, ReadsWellFormedFiles)
{
    const struct
    {
        const char* Name;
        std::string File;
        std::int32_t LineHeight;
        std::int32_t Base;
        std::vector<CharacterMetrics> Characters;
        std::vector<KerningPair> Pairs;
    } cases[] = {
        { "shaped as the sample set's, listed out of order",
            "info face=\"letters\" size=25 unicode=1\n"
            "common lineHeight=32 base=24\n"
            "chars count=3\n"
            "char id=66 xoffset=0 yoffset=0 xadvance=17\n"
            "char id=32 xoffset=0 yoffset=0 xadvance=8\n"
            "char id=65 xoffset=-1 yoffset=3 xadvance=18\n"
            "kernings count=2\n"
            "kerning first=86 second=65 amount=-2\n"
            "kerning first=65 second=86 amount=-3\n",
            32, 24,
            { { U' ', 1, { 0, 0, 8 } }, { U'A', 1, { -1, 3, 18 } }, { U'B', 1, { 0, 0, 17 } } },
            { { U'A', U'V', -3 }, { U'V', U'A', -2 } } },
        { "every field of every line, the unused ones ignored",
            "info face=\"Serif\" size=-25 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
            "smooth=1 aa=2 padding=1,-2,3,4 spacing=-1,1 outline=0\n"
            "common lineHeight=30 base=26 scaleW=256 scaleH=512 pages=1 packed=0 alphaChnl=1 "
            "redChnl=0 greenChnl=0 blueChnl=4\n"
            "page id=0 file=\"glyphs_0.png\"\n"
            "chars count=300000\n"
            "char id=65 x=10 y=20 width=5 height=6 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15 "
            "variant=2\n"
            "kernings count=1000000\n"
            "kerning first=65 second=65 amount=1\n",
            30, 26, { { U'A', 2, { 1, 2, 7 } } }, { { U'A', U'A', 1 } } },
        { "quoted values hold blanks, tabs and equals signs; numbers may be quoted",
            "info face=\"Sans  Bold\t= 1\" charset=\"\"\n"
            "common lineHeight=\"32\" base=24\n"
            "page id=0 file=\"my glyphs.png\"\n"
            "char id=\"65\" xoffset=\"-1\" yoffset=0 xadvance=9\n",
            32, 24, { { U'A', 1, { -1, 0, 9 } } }, {} },
        { "tabs and runs of blanks around fields",
            "\t common\tlineHeight=32  base=24 \t\n"
            "  char id=65\t\txoffset=1 \t yoffset=2 xadvance=3\t\n",
            32, 24, { { U'A', 1, { 1, 2, 3 } } }, {} },
        { "CR LF line ends, blank lines, and no end to the last line",
            "\r\ncommon lineHeight=32 base=24\r\n\r\n \t \r\n"
            "char id=65 xoffset=0 yoffset=0 xadvance=3\r\n"
            "char id=66 xoffset=0 yoffset=0 xadvance=4",
            32, 24, { { U'A', 1, { 0, 0, 3 } }, { U'B', 1, { 0, 0, 4 } } }, {} },
        { "only the common line", "common lineHeight=0 base=0", 0, 0, {}, {} },
        { "every used value at its bounds",
            "common lineHeight=65535 base=65535\n"
            "char id=1114111 xoffset=-32768 yoffset=32767 xadvance=-32768\n"
            "char id=0 xoffset=32767 yoffset=-32768 xadvance=32767 variant=65535\n"
            "kerning first=1114111 second=0 amount=-32768\n"
            "kerning first=0 second=1114111 amount=32767\n",
            65535, 65535,
            { { 0, 65535, { 32767, -32768, 32767 } }, { 0x10FFFF, 1, { -32768, 32767, -32768 } } },
            { { 0, 0x10FFFF, 32767 }, { 0x10FFFF, 0, -32768 } } },
        { "a character's glyph and variants, each once",
            Common
                + "char id=65 variant=3 xoffset=0 yoffset=0 xadvance=13\n"
                  "char id=65 xoffset=0 yoffset=0 xadvance=11\n"
                  "char id=65 variant=2 xoffset=0 yoffset=0 xadvance=12\n"
                  "char id=66 variant=2 xoffset=0 yoffset=0 xadvance=22\n",
            32, 24,
            { { U'A', 1, { 0, 0, 11 } }, { U'A', 2, { 0, 0, 12 } }, { U'A', 3, { 0, 0, 13 } },
                { U'B', 2, { 0, 0, 22 } } },
            {} },
        { "unicode=1 makes ids code points whatever the charset",
            "info charset=RUSSIAN unicode=1\n" + Common
                + "char id=192 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=1040 xoffset=0 yoffset=0 xadvance=2\n",
            32, 24, { { U'\u00C0', 1, { 0, 0, 1 } }, { U'\u0410', 1, { 0, 0, 2 } } }, {} },
        { "unicode=0 with an empty charset: code points",
            "info charset=\"\" unicode=0\n" + Common
                + "char id=1040 xoffset=0 yoffset=0 xadvance=2\n",
            32, 24, { { U'\u0410', 1, { 0, 0, 2 } } }, {} },
        { "no unicode field with charset ANSI: code points",
            "info charset=ANSI\n" + Common + "char id=192 xoffset=0 yoffset=0 xadvance=1\n", 32, 24,
            { { U'\u00C0', 1, { 0, 0, 1 } } }, {} },
        { "charset ansi in small letters",
            "info charset=\"ansi\" unicode=0\n" + Common
                + "char id=192 xoffset=0 yoffset=0 xadvance=1\n",
            32, 24, { { U'\u00C0', 1, { 0, 0, 1 } } }, {} },
        { "charset RUSSIAN: ids and pairs are Windows-1251 bytes",
            "info charset=RUSSIAN unicode=0\n" + Common
                + "char id=192 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=168 xoffset=0 yoffset=0 xadvance=2\n"
                  "char id=65 xoffset=0 yoffset=0 xadvance=3\n"
                  "char id=136 xoffset=0 yoffset=0 xadvance=4\n"
                  "kerning first=192 second=255 amount=-1\n"
                  "kerning first=65 second=168 amount=-2\n",
            32, 24,
            { { U'A', 1, { 0, 0, 3 } }, { U'\u0401', 1, { 0, 0, 2 } },
                { U'\u0410', 1, { 0, 0, 1 } }, { U'\u20AC', 1, { 0, 0, 4 } } },
            { { U'A', U'\u0401', -2 }, { U'\u0410', U'\u044F', -1 } } },
        { "charset Russian in mixed case, after the char lines",
            Common + "char id=193 xoffset=0 yoffset=0 xadvance=1\ninfo charset=\"Russian\"\n", 32,
            24, { { U'\u0411', 1, { 0, 0, 1 } } }, {} },
        { "the same character and pair with another variant or the other way round",
            Common
                + "char id=65 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=65 xoffset=0 yoffset=0 xadvance=2 variant=2\n"
                  "char id=66 xoffset=0 yoffset=0 xadvance=3\n"
                  "kerning first=65 second=66 amount=1\n"
                  "kerning first=66 second=65 amount=2\n",
            32, 24,
            { { U'A', 1, { 0, 0, 1 } }, { U'A', 2, { 0, 0, 2 } }, { U'B', 1, { 0, 0, 3 } } },
            { { U'A', U'B', 1 }, { U'B', U'A', 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const GlyphMetrics metrics = Read(c.File);
        EXPECT_EQ(metrics.LineHeight(), c.LineHeight);
        EXPECT_EQ(metrics.Base(), c.Base);
        EXPECT_EQ(metrics.Characters(), c.Characters);
        EXPECT_EQ(metrics.Pairs(), c.Pairs);
    }
}

TEST_F(MetricsFileTest, RefusesMalformedFiles)
{
    const struct
    {
        const char* Name;
        std::string File;
        std::string Message;
    } cases[] = {
        { "an unknown line", Common + "glyph id=65\n",
            "line 2: unknown line 'glyph'; the lines read are info, common, page, chars, char, "
            "kernings and kerning" },
        { "a line's tag in another case", "Common lineHeight=32 base=24\n",
            "line 1: unknown line 'Common'; the lines read are info, common, page, chars, char, "
            "kernings and kerning" },
        { "an unknown field", "common lineHeight=32 base=24 height=3\n",
            "line 1: unknown field 'height' in a common line" },
        { "an unknown field in the info line", "info weight=3\n" + Common,
            "line 1: unknown field 'weight' in an info line" },
        { "a field of another line",
            Common + "char id=65 xoffset=0 yoffset=0 xadvance=1 amount=2\n",
            "line 2: unknown field 'amount' in a char line" },
        { "a name without a value", Common + "char id=65 xoffset\n",
            "line 2: 'xoffset' is no field; fields are NAME=VALUE" },
        { "a blank before the equals sign", Common + "char id =65\n",
            "line 2: 'id' is no field; fields are NAME=VALUE" },
        { "a value without a name", Common + "char =65\n",
            "line 2: unknown field '' in a char line" },
        { "a field twice", Common + "char id=65 xoffset=0 yoffset=0 xadvance=1 xoffset=0\n",
            "line 2: the field xoffset is given twice" },
        { "an ignored field twice", "info size=1 size=1\n",
            "line 1: the field size is given twice" },
        { "a char line without xadvance", Common + "char id=65 xoffset=0 yoffset=0\n",
            "line 2: A char line needs xadvance" },
        { "a char line without an id", Common + "char\n", "line 2: A char line needs id" },
        { "a common line without base", "common lineHeight=32\n",
            "line 1: A common line needs base" },
        { "a kerning line without amount", Common + "kerning first=65 second=66\n",
            "line 2: A kerning line needs amount" },
        { "no common line", "info unicode=1\nchar id=65 xoffset=0 yoffset=0 xadvance=1\n",
            "the file has no common line, which gives the line height and base" },
        { "an empty file", "",
            "the file has no common line, which gives the line height and base" },
        { "a fraction", Common + "char id=65 xoffset=1.5 yoffset=0 xadvance=1\n",
            "line 2: xoffset='1.5' is not an integer" },
        { "an empty value", Common + "char id= xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id='' is not an integer" },
        { "an empty quoted value", Common + "char id=\"\" xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id='' is not an integer" },
        { "a plus sign", Common + "char id=+65 xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id='+65' is not an integer" },
        { "a number in hexadecimal", Common + "char id=0x41 xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id='0x41' is not an integer" },
        { "an ignored field that is no integer", "info size=big\n",
            "line 1: size='big' is not an integer" },
        { "a code point past U+10FFFF", Common + "char id=1114112 xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id=1114112 is out of range: 0 to 1114111" },
        { "a negative id", Common + "char id=-1 xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id=-1 is out of range: 0 to 1114111" },
        { "an id past every integer",
            Common + "char id=99999999999999999999 xoffset=0 yoffset=0 xadvance=1\n",
            "line 2: id=99999999999999999999 is out of range: 0 to 1114111" },
        { "an xoffset below a short", Common + "char id=65 xoffset=-32769 yoffset=0 xadvance=1\n",
            "line 2: xoffset=-32769 is out of range: -32768 to 32767" },
        { "a yoffset above a short", Common + "char id=65 xoffset=0 yoffset=32768 xadvance=1\n",
            "line 2: yoffset=32768 is out of range: -32768 to 32767" },
        { "an xadvance above a short", Common + "char id=65 xoffset=0 yoffset=0 xadvance=32768\n",
            "line 2: xadvance=32768 is out of range: -32768 to 32767" },
        { "variant 1, which is the glyph's own",
            Common + "char id=65 xoffset=0 yoffset=0 xadvance=1 variant=1\n",
            "line 2: variant=1 is out of range: 2 to 65535" },
        { "a variant past 65535",
            Common + "char id=65 xoffset=0 yoffset=0 xadvance=1 variant=65536\n",
            "line 2: variant=65536 is out of range: 2 to 65535" },
        { "a line height past 65535", "common lineHeight=65536 base=24\n",
            "line 1: lineHeight=65536 is out of range: 0 to 65535" },
        { "a negative base", "common lineHeight=32 base=-1\n",
            "line 1: base=-1 is out of range: 0 to 65535" },
        { "a kerning amount below a short", Common + "kerning first=65 second=66 amount=-32769\n",
            "line 2: amount=-32769 is out of range: -32768 to 32767" },
        { "a second past U+10FFFF", Common + "kerning first=65 second=1114112 amount=1\n",
            "line 2: second=1114112 is out of range: 0 to 1114111" },
        { "bold 2", "info bold=2\n", "line 1: bold=2 is out of range: 0 to 1" },
        { "italic -1", "info italic=-1\n", "line 1: italic=-1 is out of range: 0 to 1" },
        { "unicode 2", "info unicode=2\n", "line 1: unicode=2 is out of range: 0 to 1" },
        { "smooth 2", "info smooth=2\n", "line 1: smooth=2 is out of range: 0 to 1" },
        { "packed 2", "common lineHeight=32 base=24 packed=2\n",
            "line 1: packed=2 is out of range: 0 to 1" },
        { "an ignored field past an int", "info size=2147483648\n",
            "line 1: size=2147483648 is out of range: -2147483648 to 2147483647" },
        { "three paddings", "info padding=1,2,3\n",
            "line 1: padding=1,2,3 is not a list of 4 integers" },
        { "five paddings", "info padding=1,2,3,4,5\n",
            "line 1: padding=1,2,3,4,5 is not a list of 4 integers" },
        { "a padding left out", "info padding=1,,3,4\n", "line 1: padding='' is not an integer" },
        { "a padding that is no integer", "info padding=1,2,3,x\n",
            "line 1: padding='x' is not an integer" },
        { "one spacing", "info spacing=1\n", "line 1: spacing=1 is not a list of 2 integers" },
        { "an unclosed quote", "info face=\"Sans Bold\n",
            "line 1: the value of face has no closing quote" },
        { "a quote closed on the next line", "info face=\"Sans\nBold\"\n",
            "line 1: the value of face has no closing quote" },
        { "text straight after a quoted value", "info face=\"Sans\"Bold\n",
            "line 1: a blank must follow the quoted value of face" },
        { "a line over 4096 bytes", Common + "page file=" + std::string(4087, 'x') + "\n",
            "line 2: the line is longer than 4096 bytes" },
        { "a blank line over 4096 bytes", Common + std::string(4097, ' ') + "\r\n",
            "line 2: the line is longer than 4096 bytes" },
        { "a second info line", "info unicode=1\n" + Common + "info unicode=1\n",
            "line 3: a second info line (the first is line 1)" },
        { "a second common line", "\n" + Common + "page id=0\n" + Common,
            "line 4: a second common line (the first is line 2)" },
        { "a chars count past the most char lines", "chars count=300001\n",
            "line 1: count=300001 is out of range: 0 to 300000" },
        { "a kernings count past the most kerning lines", "kernings count=1000001\n",
            "line 1: count=1000001 is out of range: 0 to 1000000" },
        { "a character twice",
            Common
                + "char id=66 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=65 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=67 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=65 xoffset=1 yoffset=1 xadvance=2\n",
            "line 5: a second char line for U+0041 (the first is line 3)" },
        { "a variant twice",
            Common
                + "char id=65 xoffset=0 yoffset=0 xadvance=1 variant=2\n"
                  "char id=65 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=65 variant=2 xoffset=0 yoffset=0 xadvance=1\n",
            "line 4: a second char line for variant 2 of U+0041 (the first is line 2)" },
        { "a Windows-1251 byte twice",
            "info charset=RUSSIAN\n" + Common
                + "char id=192 xoffset=0 yoffset=0 xadvance=1\n"
                  "char id=192 xoffset=0 yoffset=0 xadvance=1\n",
            "line 4: a second char line for U+0410 (the first is line 3)" },
        { "a pair twice",
            Common
                + "kerning first=65 second=86 amount=-1\n"
                  "kerning first=86 second=65 amount=-1\n"
                  "kerning first=65 second=86 amount=-2\n",
            "line 4: a second kerning line for U+0041 U+0056 (the first is line 2)" },
        { "charset GREEK without unicode", "info charset=GREEK\n" + Common,
            "line 1: charset 'GREEK' is not read: give the ids as code points (unicode=1), or as "
            "the bytes of charset ANSI or RUSSIAN" },
        { "a charset with a blank", "info charset=\"RUSSIAN \" unicode=0\n" + Common,
            "line 1: charset 'RUSSIAN ' is not read: give the ids as code points (unicode=1), or "
            "as the bytes of charset ANSI or RUSSIAN" },
        { "an id past a byte with charset RUSSIAN",
            "info charset=RUSSIAN\n" + Common + "char id=256 xoffset=0 yoffset=0 xadvance=1\n",
            "line 3: id=256 is no byte, which charset RUSSIAN makes every id" },
        { "a pair's first past a byte with charset RUSSIAN",
            "info charset=RUSSIAN\n" + Common + "kerning first=1040 second=65 amount=1\n",
            "line 3: first=1040 is no byte, which charset RUSSIAN makes every id" },
        { "a pair's second past a byte with charset RUSSIAN",
            Common + "kerning first=65 second=1041 amount=1\ninfo charset=RUSSIAN\n",
            "line 2: second=1041 is no byte, which charset RUSSIAN makes every id" },
        // Found once the file is read, in code-point order; told where a reader meets it first.
        { "the earliest of the faults found at the end",
            "info charset=RUSSIAN\n" + Common
                + "kerning first=65 second=66 amount=1\n"
                  "kerning first=300 second=65 amount=1\n"
                  "char id=300 xoffset=0 yoffset=0 xadvance=1\n"
                  "kerning first=65 second=66 amount=2\n",
            "line 4: first=300 is no byte, which charset RUSSIAN makes every id" },
        { "line numbers counting blank lines and CR LF",
            "\r\n\r\ninfo unicode=1\r\n\r\ncommon lineHeight=32\r\n",
            "line 5: A common line needs base" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ErrorOfReading(c.File), c.Message);
    }
}

TEST_F(MetricsFileTest, PlacementOfFindsAByteAndFallsBackToTheGlyph)
{
    const GlyphMetrics metrics = Read(Common
        + "char id=65 xoffset=1 yoffset=1 xadvance=11\n"
          "char id=65 xoffset=2 yoffset=2 xadvance=12 variant=2\n"
          "char id=66 xoffset=3 yoffset=3 xadvance=13 variant=2\n"
          "char id=1040 xoffset=4 yoffset=4 xadvance=14\n"
          "char id=8364 xoffset=5 yoffset=5 xadvance=15\n"
          // U+00C0, whose code point is the byte of U+0410.
          "char id=192 xoffset=6 yoffset=6 xadvance=16\n");
    const struct
    {
        const char* Name;
        unsigned char Byte;
        std::size_t Variant;
        std::optional<GlyphPlacement> Placement;
    } cases[] = {
        { "the glyph", 'A', 1, GlyphPlacement { 1, 1, 11 } },
        { "a variant of its own", 'A', 2, GlyphPlacement { 2, 2, 12 } },
        { "a variant without its own takes the glyph's", 'A', 3, GlyphPlacement { 1, 1, 11 } },
        { "a variant without the glyph", 'B', 2, GlyphPlacement { 3, 3, 13 } },
        { "no glyph to fall back on", 'B', 3, std::nullopt },
        { "no glyph of the character's own", 'B', 1, std::nullopt },
        { "a character not listed", 'C', 1, std::nullopt },
        { "a Cyrillic byte", 0xC0, 1, GlyphPlacement { 4, 4, 14 } },
        { "a byte of the upper half outside Cyrillic", 0x88, 1, GlyphPlacement { 5, 5, 15 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(metrics.PlacementOf(c.Byte, c.Variant), c.Placement);
    }
}

TEST_F(MetricsFileTest, KerningIsLookedUpByByte)
{
    const GlyphMetrics codePoints = Read(Common
        + "kerning first=65 second=86 amount=-2\n"
          "kerning first=86 second=65 amount=3\n"
          "kerning first=1040 second=1103 amount=-4\n"
          "kerning first=1025 second=65 amount=5\n"
          // No byte stands for U+0100: the pair can't occur in the text.
          "kerning first=256 second=65 amount=-9\n");
    const GlyphMetrics bytes = Read("info charset=RUSSIAN unicode=0\n" + Common
        + "kerning first=65 second=86 amount=-2\n"
          "kerning first=86 second=65 amount=3\n"
          "kerning first=192 second=255 amount=-4\n"
          "kerning first=168 second=65 amount=5\n");
    const struct
    {
        const char* Name;
        unsigned char First;
        unsigned char Second;
        std::int32_t Amount;
    } cases[] = {
        { "a pair", 'A', 'V', -2 },
        { "the pair the other way round", 'V', 'A', 3 },
        { "no pair", 'A', 'A', 0 },
        { "Cyrillic letters", 0xC0, 0xFF, -4 },
        { "the Cyrillic letters the other way round", 0xFF, 0xC0, 0 },
        { "Io, a letter outside the block from 0xC0 on", 0xA8, 'A', 5 },
        { "the low bytes of the Cyrillic pair's code points", 0x10, 0x4F, 0 },
    };
    for (const auto& [name, metrics] :
        { std::pair("code points", &codePoints), std::pair("charset RUSSIAN", &bytes) }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(metrics->Kerns());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(metrics->KerningOf(c.First, c.Second), c.Amount);
        }
    }
    // The pair outside Windows-1251 pulls no glyph further left.
    EXPECT_EQ(codePoints.ReachLeft(), 4);
}

TEST_F(MetricsFileTest, KernsOnlyWithAPairOfWindows1251Characters)
{
    const struct
    {
        const char* Name;
        std::string Pairs;
        bool Kerns;
    } cases[] = {
        { "no pairs", "", false },
        { "a pair outside the code page", "kerning first=256 second=65 amount=-1\n", false },
        { "a pair of amount 0", "kerning first=65 second=66 amount=0\n", false },
        { "a pair of the code page", "kerning first=65 second=1040 amount=1\n", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read(Common + c.Pairs).Kerns(), c.Kerns);
    }
}

TEST_F(MetricsFileTest, ReachCoversOffsetsAndKerningThatMoveGlyphsLeftAndUp)
{
    const struct
    {
        const char* Name;
        std::string Lines;
        std::int64_t Left;
        std::int64_t Up;
    } cases[] = {
        { "nothing moves a glyph", "char id=65 xoffset=3 yoffset=2 xadvance=1\n", 0, 0 },
        { "the farthest offsets",
            "char id=65 xoffset=-3 yoffset=1 xadvance=1\n"
            "char id=66 xoffset=-1 yoffset=-7 xadvance=1\n"
            "char id=66 xoffset=-5 yoffset=-2 xadvance=1 variant=2\n",
            5, 7 },
        { "an offset and the farthest pair back",
            "char id=65 xoffset=-2 yoffset=0 xadvance=1\n"
            "kerning first=65 second=65 amount=-3\n"
            "kerning first=65 second=66 amount=-6\n"
            "kerning first=66 second=65 amount=9\n",
            8, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const GlyphMetrics metrics = Read(Common + c.Lines);
        EXPECT_EQ(metrics.ReachLeft(), c.Left);
        EXPECT_EQ(metrics.ReachUp(), c.Up);
    }
}

// The lines that start at offset, after the common line and lines of blanks.
std::string LinesStartingAt(std::size_t offset, const std::string& lines)
{
    std::string text = Common;
    while (text.size() < offset)
        text += std::string(std::min<std::size_t>(offset - text.size(), 100) - 1, ' ') + '\n';
    return text + lines;
}

std::size_t LineAt(const std::string& text, std::size_t offset)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n')) + 1;
}

TEST_F(MetricsFileTest, ReadingByPiecesKeepsLinesWhole)
{
    constexpr std::size_t Piece = ByteSource::MostBytesAtOnce;
    const std::string charLine = "char id=65 xoffset=1 yoffset=2 xadvance=12345";
    const std::string longest = charLine + std::string(4096 - charLine.size(), ' ');
    const struct
    {
        const char* Name;
        // Where the line starts, and the line.
        std::size_t Start;
        std::string Line;
        // Refused for its length; else it gives the placement of A.
        bool TooLong;
    } cases[] = {
        { "a number across the pieces' border", Piece - charLine.size() + 2, charLine + "\n",
            false },
        { "a line as long as the bound across it", Piece - 100, longest + "\n", false },
        { "CR LF across it", Piece - longest.size() - 1, longest + "\r\n", false },
        { "the last line, without an end, across it", Piece - 10, longest, false },
        { "a line a byte over the bound across it", Piece - 100, longest + " \n", true },
        { "a line a byte over the bound with CR LF", Piece - 4000, longest + " \r\n", true },
        { "a line over the bound that ends at the border", Piece - 4097, longest + " \n", true },
        { "a line of more than two pieces", Piece - 1,
            charLine + std::string(2 * Piece + 7, ' ') + "\n", true },
        { "the last line, without an end, over the bound", Piece - 10, longest + " ", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Lines after it must not change what it gives.
        const std::string text = LinesStartingAt(c.Start,
            c.Line.ends_with('\n') ? c.Line + "char id=66 xoffset=0 yoffset=0 xadvance=1\n"
                                   : c.Line);
        ASSERT_EQ(text.find(charLine), c.Start);
        if (c.TooLong) {
            EXPECT_EQ(ErrorOfReading(text),
                "line " + std::to_string(LineAt(text, c.Start))
                    + ": the line is longer than 4096 bytes");
        } else {
            EXPECT_EQ(Read(text).PlacementOf('A', 1), (GlyphPlacement { 1, 2, 12345 }));
        }
    }
}

TEST_F(MetricsFileTest, BoundsOfTheCharAndKerningLines)
{
    std::string characters = Common;
    for (std::int64_t i = 0; i < metrics_file::MostCharacters; ++i)
        characters += "char id=" + std::to_string(i) + " xoffset=0 yoffset=0 xadvance=1\n";
    EXPECT_EQ(ParseMetrics(characters, "given.fnt").Characters().size(),
        static_cast<std::size_t>(metrics_file::MostCharacters));
    EXPECT_EQ(ErrorNaming("given.fnt",
                  [&] {
                      ParseMetrics(
                          characters + "char id=0 xoffset=0 yoffset=0 xadvance=1\n", "given.fnt");
                  }),
        "line 300002: more than 300000 char lines");

    std::string pairs = Common;
    for (std::int64_t i = 0; i < metrics_file::MostPairs; ++i)
        pairs += "kerning first=" + std::to_string(i / 1000) + " second=" + std::to_string(i % 1000)
            + " amount=1\n";
    EXPECT_EQ(ParseMetrics(pairs, "given.fnt").Pairs().size(),
        static_cast<std::size_t>(metrics_file::MostPairs));
    EXPECT_EQ(
        ErrorNaming("given.fnt",
            [&] { ParseMetrics(pairs + "kerning first=0 second=0 amount=1\n", "given.fnt"); }),
        "line 1000002: more than 1000000 kerning lines");
}

TEST_F(MetricsFileTest, AMissingFileCannotBeOpened)
{
    const std::string path = m_folder.PathOf("missing.fnt");
    EXPECT_EQ(ErrorNaming(path, [&] { ReadMetricsFile(path); }), "Cannot open file " + path);
}

} // namespace
} // namespace tessograph

#include "GlyphNaming.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

struct Naming
{
    const char* Name;
    unsigned char Character;
    std::string GlyphName;
};

void PrintTo(const Naming& value, std::ostream* out)
{
    *out << value.Name;
}

class GlyphNameForEmptyTableTest : public testing::TestWithParam<Naming>
{ };

TEST_P(GlyphNameForEmptyTableTest, NamesTheCharacter)
{
    EXPECT_EQ(GlyphNameFor(GetParam().Character, TSymbolTable {}), GetParam().GlyphName);
}

INSTANTIATE_TEST_SUITE_P(Characters, GlyphNameForEmptyTableTest,
    testing::Values(Naming { "Capital", 'A', "A" }, Naming { "Small", 'a', "s_a" },
        Naming { "SmallZ", 'z', "s_z" }, Naming { "Digit", '7', "7" },
        Naming { "CyrillicCapitalYa", 0xDF, "\xDF" }, Naming { "CyrillicSmallYa", 0xFF, "s_\xFF" },
        Naming { "CyrillicSmallA", 0xE0, "s_\xE0" }, Naming { "CapitalIo", 0xA8, "\xA8" },
        Naming { "SmallIo", 0xB8, "s_\xB8" }, Naming { "SmallGje", 0x83, "s_\x83" },
        Naming { "SmallDje", 0x90, "s_\x90" }, Naming { "SmallDze", 0xBE, "s_\xBE" },
        Naming { "SmallGheUpturn", 0xB4, "s_\xB4" },
        Naming { "MicroIsNoSmallLetter", 0xB5, "\xB5" }, Naming { "NoBreakSpace", 0xA0, "\xA0" },
        Naming { "Blank", ' ', " " }, Naming { "FullStop", '.', "." }, Naming { "Cr", '\r', "\r" },
        Naming { "Lf", '\n', "\n" }, Naming { "Tab", '\t', "\t" },
        Naming { "Question", '?', "question" }, Naming { "Colon", ':', "colon" },
        Naming { "Quote", '"', "quote" }, Naming { "Slash", '/', "slash" },
        Naming { "Backslash", '\\', "backslash" }, Naming { "Star", '*', "star" },
        Naming { "Bar", '|', "vertslash" }, Naming { "Less", '<', "left" },
        Naming { "Greater", '>', "right" }),
    [](const testing::TestParamInfo<Naming>& info) { return info.param.Name; });

TEST(GlyphNameForTest, TableGoesBeforeTheReservedWords)
{
    TSymbolTable table;
    table.Slot(3) = { "?", "qm" };
    EXPECT_EQ(GlyphNameFor('?', table), "qm");
}

TEST(GlyphNameForTest, SmallLettersAreNamedBeforeTheTableIsAsked)
{
    TSymbolTable table;
    table.Slot(1) = { "x", "small" };
    table.Slot(2) = { "X", "capital" };
    table.Slot(3) = { "s_y", "prefixed" };
    EXPECT_EQ(GlyphNameFor('x', table), "s_x");
    EXPECT_EQ(GlyphNameFor('X', table), "capital");
    EXPECT_EQ(GlyphNameFor('y', table), "prefixed");
}

TEST(GlyphNameForTest, ImageNamesGoThroughTheReservedWords)
{
    TSymbolTable table;
    table.Slot(1) = { "1", ">" };
    table.Slot(2) = { "2", "a>b" };
    table.Slot(3) = { "3", "?" };
    EXPECT_EQ(GlyphNameFor('1', table), "right");
    EXPECT_EQ(GlyphNameFor('2', table), "a>b");
    EXPECT_EQ(GlyphNameFor('3', table), "question");
}

TEST(SubstituteSymbolTest, RulesChainInSlotOrder)
{
    TSymbolTable forward;
    forward.Slot(1) = { "1", "2" };
    forward.Slot(2) = { "2", "3" };
    EXPECT_EQ(SubstituteSymbol("1", forward), "3");
    EXPECT_EQ(SubstituteSymbol("2", forward), "3");

    TSymbolTable backward;
    backward.Slot(1) = { "2", "3" };
    backward.Slot(2) = { "1", "2" };
    EXPECT_EQ(SubstituteSymbol("1", backward), "2");
    EXPECT_EQ(SubstituteSymbol("2", backward), "3");
}

TEST(SubstituteSymbolTest, EmptyNameCascadesThroughFreeSymbols)
{
    TSymbolTable table;
    table.Slot(1) = { "K", "" };
    EXPECT_EQ(SubstituteSymbol("K", table), "");
    EXPECT_EQ(GlyphPathFor("letters", GlyphNameFor('K', table), BmpGlyphExtension), "letters/.bmp");

    table.Slot(5) = { "", "dot" };
    EXPECT_EQ(GlyphNameFor('K', table), "dot");
    table.Slot(7) = { "", "later" };
    EXPECT_EQ(GlyphNameFor('K', table), "dot") << "a non-empty name no longer matches free slots";
}

TEST(SubstituteSymbolTest, ComparesExactly)
{
    TSymbolTable table;
    table.Slot(1) = { "ab", "x" };
    EXPECT_EQ(SubstituteSymbol("AB", table), "AB");
    EXPECT_EQ(SubstituteSymbol("ab ", table), "ab ");
    EXPECT_EQ(SubstituteSymbol("ab", table), "x");
}

TEST(GlyphPathForTest, ConcatenatesWithoutTouchingAnything)
{
    const struct
    {
        std::string Folder;
        std::string Name;
        std::string Extension;
        std::string Path;
    } cases[] = {
        { "letters", "A", ".bmp", "letters/A.bmp" },
        { "letters", ".", ".bmp", "letters/..bmp" },
        { "letters", " ", ".bmp", "letters/ .bmp" },
        { "letters", "\r", ".bmp", "letters/\r.bmp" },
        { "", "A", ".bmp", "/A.bmp" },
        { "C:\\", "A", ".bmp", "C:\\/A.bmp" },
        { "letters/", "A", ".bmp", "letters//A.bmp" },
        { "letters", "sub/x", ".bmp", "letters/sub/x.bmp" },
        { "letters", "s_a.2", ".png", "letters/s_a.2.png" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlyphPathFor(c.Folder, c.Name, c.Extension), c.Path);
}

} // namespace
} // namespace tessograph

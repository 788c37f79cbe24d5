#include "GlyphVariants.h"

#include "Cp1251.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "RandomSource.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tessograph {
namespace {

struct VariantSet
{
    const char* Name;
    std::vector<std::string> Files; // UTF-8
    std::string GlyphName; // Windows-1251
    std::vector<std::string> Found; // in order, the glyph's own file first
};

void PrintTo(const VariantSet& set, std::ostream* out)
{
    *out << set.Name;
}

class GlyphVariantsTest : public testing::TestWithParam<VariantSet>
{ };

// Every file holds a glyph as wide as its place in the list, so the order found shows.
TEST_P(GlyphVariantsTest, FindsTheNumberedSetUpToTheFirstGap)
{
    const GlyphFolder folder;
    for (std::size_t i = 0; i < GetParam().Files.size(); ++i)
        folder.WriteGlyph(
            GetParam().Files[i], PatternGlyph(static_cast<std::int32_t>(i + 1), 1, 0));
    GlyphLibrary library;
    const std::vector<const Glyph*> variants
        = FindGlyphVariants(library, folder.Path(), GetParam().GlyphName, {});
    std::vector<std::string> found;
    for (const Glyph* glyph : variants)
        found.push_back(GetParam().Files.at(static_cast<std::size_t>(glyph->Width - 1)));
    EXPECT_EQ(found, GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(Sets, GlyphVariantsTest,
    testing::Values(VariantSet { "Numbered", { "s_a.bmp", "s_a.2.bmp", "s_a.3.bmp" }, "s_a",
                        { "s_a.bmp", "s_a.2.bmp", "s_a.3.bmp" } },
        VariantSet { "GapEndsTheSet", { "s_a.bmp", "s_a.2.bmp", "s_a.4.bmp" }, "s_a",
            { "s_a.bmp", "s_a.2.bmp" } },
        VariantSet { "NoTwoNoVariants", { "s_a.bmp", "s_a.3.bmp" }, "s_a", { "s_a.bmp" } },
        VariantSet { "VariantsWithoutTheGlyphAreNone", { "s_a.2.bmp", "s_a.3.bmp" }, "s_a", {} },
        VariantSet { "LetterCaseAsForTheGlyph", { "S_A.BMP", "S_a.2.Bmp" }, "s_a",
            { "S_A.BMP", "S_a.2.Bmp" } },
        VariantSet { "Utf8Spelling", { "s_ж.bmp", "s_ж.2.bmp" }, Utf8ToCp1251("s_ж"),
            { "s_ж.bmp", "s_ж.2.bmp" } },
        VariantSet { "OtherGlyphsAreNoVariants", { "A.bmp", "s_a.bmp", "A2.bmp", "A.02.bmp" }, "A",
            { "A.bmp" } }));

// Picks for each character of a text, each character having as many variants as given.
std::vector<std::size_t> PicksFor(
    std::uint64_t seed, const std::string& text, const std::map<char, std::size_t>& variants)
{
    RandomSource random(seed);
    VariantPicker picker;
    std::vector<std::size_t> picks;
    for (const char character : text)
        picks.push_back(
            picker.Pick(static_cast<unsigned char>(character), variants.at(character), random));
    return picks;
}

struct PickSequence
{
    std::uint64_t Seed;
    std::string Text;
    std::map<char, std::size_t> Variants;
    std::vector<std::size_t> Picks;
};

// The picks are part of what a seed means: pinned, so that a change can't pass unnoticed.
TEST(VariantPickerTest, GivesTheSameSequenceForASeed)
{
    const std::vector<PickSequence> sequences {
        { 1, "aaaaaa", { { 'a', 3 } }, { 2, 1, 0, 2, 1, 0 } },
        { 2, "aaaaaa", { { 'a', 3 } }, { 1, 0, 2, 0, 2, 1 } },
        { 1, "abab", { { 'a', 2 }, { 'b', 1 } }, { 1, 0, 0, 0 } },
        { 1, "abcabc", { { 'a', 2 }, { 'b', 3 }, { 'c', 1 } }, { 1, 1, 0, 0, 2, 0 } },
    };
    for (const PickSequence& sequence : sequences)
        EXPECT_EQ(PicksFor(sequence.Seed, sequence.Text, sequence.Variants), sequence.Picks)
            << sequence.Seed << " " << sequence.Text;
}

TEST(VariantPickerTest, NeverRepeatsACharactersPreviousVariant)
{
    for (const std::size_t count : { 2u, 3u, 5u }) {
        const std::string text(500, 'a');
        const std::vector<std::size_t> picks = PicksFor(9, text, { { 'a', count } });
        for (std::size_t i = 1; i < picks.size(); ++i) {
            ASSERT_NE(picks[i], picks[i - 1]) << "at " << i << " of " << count;
            ASSERT_LT(picks[i], count);
        }
        EXPECT_EQ(std::set<std::size_t>(picks.begin(), picks.end()).size(), count);
    }
}

// Other characters between two occurrences don't lift the rule.
TEST(VariantPickerTest, RemembersEachCharacterApart)
{
    const std::vector<std::size_t> picks
        = PicksFor(3, "abababababababab", { { 'a', 2 }, { 'b', 2 } });
    for (std::size_t i = 2; i < picks.size(); ++i)
        EXPECT_NE(picks[i], picks[i - 2]) << "at " << i;
}

} // namespace
} // namespace tessograph

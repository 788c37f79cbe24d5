#include "Bmp.h"
#include "TestFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t SampleGlyphHeight = 32;

struct SampleSet
{
    const char* name;
    fs::path folder;
    Pixel background;
};

const SampleSet SampleSets[] = {
    { "light ink on black", SAMPLE_LETTERS, OpaquePixel(0, 0, 0) },
    { "dark ink on white", SAMPLE_LETTERS_INK, OpaquePixel(255, 255, 255) },
};

// A folder's glyph files: the plain names, and for each name that has variants
// (NAME.2.bmp, NAME.3.bmp, ...) their numbers.
struct GlyphFiles
{
    std::set<std::string> plain;
    std::map<std::string, std::vector<int>> variants;
};

GlyphFiles ListGlyphFiles(const fs::path& folder)
{
    GlyphFiles files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        const std::size_t dot = stem.rfind('.');
        const bool numbered = dot != std::string::npos && dot > 0 && dot + 1 < stem.size()
            && std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(dot) + 1, stem.end(),
                [](unsigned char c) { return std::isdigit(c) != 0; });
        if (numbered)
            files.variants[stem.substr(0, dot)].push_back(std::stoi(stem.substr(dot + 1)));
        else
            files.plain.insert(stem);
    }
    for (auto& [name, numbers] : files.variants)
        std::ranges::sort(numbers);
    return files;
}

// The sets keep their first and last rows free of ink, so those rows show the background
// without knowing where a glyph's strokes are; a glyph on another colour shows as a box on
// the page.
TEST(SampleGlyphSetsTest, EveryFileIsAGlyphOfTheSetsHeightOnItsBackground)
{
    for (const SampleSet& set : SampleSets) {
        SCOPED_TRACE(set.name);
        for (const fs::directory_entry& entry : fs::directory_iterator(set.folder)) {
            SCOPED_TRACE(entry.path().filename().string());
            ASSERT_TRUE(entry.is_regular_file());
            ASSERT_EQ(entry.path().extension(), ".bmp");
            const std::string bytes = ReadFileBytes(entry.path());
            const Bitmap glyph
                = DecodeBmp({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
            EXPECT_EQ(glyph.Height(), SampleGlyphHeight);
            ASSERT_GE(glyph.Width(), 1);
            for (const std::int32_t y : { 0, glyph.Height() - 1 }) {
                for (std::int32_t x = 0; x < glyph.Width(); ++x)
                    ASSERT_EQ(glyph.At(x, y), set.background) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(SampleGlyphSetsTest, VariantsFollowTheirGlyphNumberedFromTwoWithoutGaps)
{
    for (const SampleSet& set : SampleSets) {
        SCOPED_TRACE(set.name);
        const GlyphFiles files = ListGlyphFiles(set.folder);
        for (const auto& [name, numbers] : files.variants) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(files.plain.contains(name));
            std::vector<int> expected(numbers.size());
            std::ranges::generate(expected, [n = 2]() mutable { return n++; });
            EXPECT_EQ(numbers, expected);
        }
    }
}

TEST(SampleGlyphSetsTest, InkSetHoldsEveryGlyphOfTheLightSetAndVariants)
{
    const GlyphFiles light = ListGlyphFiles(SAMPLE_LETTERS);
    const GlyphFiles ink = ListGlyphFiles(SAMPLE_LETTERS_INK);
    const auto missingFrom = [](const std::set<std::string>& set, const std::set<std::string>& of) {
        std::vector<std::string> missing;
        std::ranges::set_difference(of, set, std::back_inserter(missing));
        return missing;
    };
    EXPECT_EQ(missingFrom(ink.plain, light.plain), std::vector<std::string> {});
    EXPECT_EQ(missingFrom(light.plain, ink.plain), std::vector<std::string> {});
    EXPECT_FALSE(ink.variants.empty());
}

} // namespace
} // namespace tessograph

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
    const char* Name;
    fs::path Folder;
    Pixel Background;
};

const SampleSet SampleSets[] = {
    { "light ink on black", SAMPLE_LETTERS, OpaquePixel(0, 0, 0) },
    { "dark ink on white", SAMPLE_LETTERS_INK, OpaquePixel(255, 255, 255) },
};

// A folder's glyph files: the plain names, and for each name that has variants
// (NAME.2.bmp, NAME.3.bmp, ...) their numbers.
struct GlyphFiles
{
    std::set<std::string> Plain;
    std::map<std::string, std::vector<int>> Variants;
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
            files.Variants[stem.substr(0, dot)].push_back(std::stoi(stem.substr(dot + 1)));
        else
            files.Plain.insert(stem);
    }
    for (auto& [name, numbers] : files.Variants)
        std::ranges::sort(numbers);
    return files;
}

// The sets keep their first and last rows free of ink, so those rows show the background
// without knowing where a glyph's strokes are; a glyph on another colour shows as a box on
// the page.
TEST(SampleGlyphSetsTest, EveryFileIsAGlyphOfTheSetsHeightOnItsBackground)
{
    for (const SampleSet& set : SampleSets) {
        SCOPED_TRACE(set.Name);
        for (const fs::directory_entry& entry : fs::directory_iterator(set.Folder)) {
            SCOPED_TRACE(entry.path().filename().string());
            // The placements and kerning that make-sample-glyphs writes beside the pictures.
            if (entry.path().filename() == "metrics.fnt")
                continue;
            ASSERT_TRUE(entry.is_regular_file());
            ASSERT_EQ(entry.path().extension(), ".bmp");
            const std::string bytes = ReadFileBytes(entry.path());
            const Bitmap glyph
                = DecodeBmp({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
            EXPECT_EQ(glyph.Height(), SampleGlyphHeight);
            ASSERT_GE(glyph.Width(), 1);
            for (const std::int32_t y : { 0, glyph.Height() - 1 }) {
                for (std::int32_t x = 0; x < glyph.Width(); ++x)
                    ASSERT_EQ(glyph.At(x, y), set.Background) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(SampleGlyphSetsTest, VariantsFollowTheirGlyphNumberedFromTwoWithoutGaps)
{
    for (const SampleSet& set : SampleSets) {
        SCOPED_TRACE(set.Name);
        const GlyphFiles files = ListGlyphFiles(set.Folder);
        for (const auto& [name, numbers] : files.Variants) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(files.Plain.contains(name));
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
    EXPECT_EQ(missingFrom(ink.Plain, light.Plain), std::vector<std::string> {});
    EXPECT_EQ(missingFrom(light.Plain, ink.Plain), std::vector<std::string> {});
    EXPECT_FALSE(ink.Variants.empty());
}

} // namespace
} // namespace tessograph

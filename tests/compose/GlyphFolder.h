#pragma once

#include "Bitmap.h"
#include "Bmp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tessograph {

// A glyph folder of the test's own under the temporary folder, removed afterwards.
class GlyphFolder
{
public:
    GlyphFolder()
        : m_path(std::filesystem::temp_directory_path()
            / ("tessograph-glyphs-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    GlyphFolder(const GlyphFolder&) = delete;
    GlyphFolder& operator=(const GlyphFolder&) = delete;
    ~GlyphFolder() { std::filesystem::remove_all(m_path); }

    std::string Path() const { return m_path.string(); }
    std::string PathOf(const std::string& fileName) const { return (m_path / fileName).string(); }

    void WriteBytes(const std::string& fileName, const std::string& bytes) const
    {
        std::filesystem::create_directories((m_path / fileName).parent_path());
        std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
    }
    void WriteGlyph(const std::string& fileName, const Bitmap& glyph) const
    {
        WriteBytes(fileName, EncodeBmp(glyph));
    }

private:
    std::filesystem::path m_path;
};

// A glyph whose every pixel differs from its neighbours, so that a shifted or clipped copy
// can't pass for the right one.
inline Bitmap PatternGlyph(std::int32_t width, std::int32_t height, std::uint8_t tone)
{
    Bitmap glyph(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x)
            glyph.Set(x, y,
                OpaquePixel(tone, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
    }
    return glyph;
}

} // namespace tessograph

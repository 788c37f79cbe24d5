#pragma once

#include "Bitmap.h"
#include "BmpBytes.h"
#include "TestFiles.h"

#include <string>

namespace tessograph {

// A glyph folder of the test's own, removed afterwards.
class GlyphFolder
{
public:
    std::string Path() const { return m_folder.Path().string(); }
    std::string PathOf(const std::string& fileName) const { return m_folder.PathOf(fileName); }

    void WriteBytes(const std::string& fileName, const std::string& bytes) const
    {
        WriteFileBytes(m_folder.Path() / fileName, bytes);
    }
    void WriteGlyph(const std::string& fileName, const Bitmap& glyph) const
    {
        WriteBytes(fileName, EncodeBmp(glyph));
    }

private:
    TemporaryFolder m_folder;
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

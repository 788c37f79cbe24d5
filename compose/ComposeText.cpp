#include "ComposeText.h"

#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tessograph {

namespace {

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The pen is walked in 64 bits and handed back clamped on every way out, errors included.
class PenWalk
{
public:
    explicit PenWalk(Pen& pen)
        : m_pen(pen)
    { }
    PenWalk(const PenWalk&) = delete;
    PenWalk& operator=(const PenWalk&) = delete;
    ~PenWalk() { m_pen = { Clamped(x), Clamped(y) }; }

    std::int64_t x = 0;
    std::int64_t y = 0;

private:
    Pen& m_pen;
};

// A character's glyph is a pure function of the byte during one conversion, so it is
// resolved at its first occurrence only.
class GlyphsByCharacter
{
public:
    GlyphsByCharacter(const std::string& folder, const TSymbolTable& table)
        : m_folder(folder)
        , m_table(table)
    { }

    const Bitmap* For(unsigned char character)
    {
        if (!m_resolved[character]) {
            m_glyphs[character] = m_library.Find(m_folder, GlyphNameFor(character, m_table));
            m_resolved[character] = true;
        }
        return m_glyphs[character];
    }

private:
    const std::string& m_folder;
    const TSymbolTable& m_table;
    GlyphLibrary m_library;
    std::array<const Bitmap*, 256> m_glyphs {};
    std::array<bool, 256> m_resolved {};
};

} // namespace

void ComposeText(std::optional<Bitmap>& destination, const std::string& text, std::int32_t width,
    std::int32_t height, const std::string& lineHeightText, Pixel background,
    const std::string& glyphFolder, const TSymbolTable& table, Pen& pen)
{
    destination.reset();
    Bitmap& image = destination.emplace(width, height);
    PenWalk walk(pen);
    image.Fill(background);

    GlyphsByCharacter glyphs(glyphFolder, table);
    for (const char byte : text) {
        const auto character = static_cast<unsigned char>(byte);
        if (character == '\r') {
            walk.y += ParseInteger(lineHeightText);
            walk.x = 0;
        }
        if (const Bitmap* glyph = glyphs.For(character)) {
            image.Draw(*glyph, walk.x, walk.y);
            walk.x += glyph->Width();
        }
    }
}

} // namespace tessograph

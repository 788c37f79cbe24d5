#pragma once

#include "Bmp.h"
#include "ComposeSettings.h"
#include "Glyph.h"
#include "IntegerParser.h"

#include <array>
#include <cstdint>
#include <string>

namespace tessograph {

class GlyphLibrary;

// The pen walk of a conversion. Drawing and measuring both go through it, so that a picture
// sized by measuring holds exactly what drawing puts into it.
class TextWalk
{
public:
    // Glyphs are asked of the library with the pixels within keep.
    TextWalk(const ComposeSettings& settings, GlyphLibrary& library, const PixelBounds& keep)
        : m_settings(settings)
        , m_library(library)
        , m_keep(keep)
    { }

    // The part of a glyph that can show in a picture of the settings' size: the pen never goes
    // left of 0, nor above it with a line height of 0 or more. The line height is read ahead
    // for this, silently: when it is no integer, no row is dropped and the walk still raises
    // that at the first CR.
    static PixelBounds VisibleBounds(const ComposeSettings& settings);

    // Hands every glyph found to place(glyph, x, y) at the pen, then moves the pen right by
    // its width. At every CR the line height text is parsed and the pen goes down by it and
    // back to x = 0. On an error the pen stays where the walk had brought it.
    template <typename Place> void Run(const std::string& text, Place&& place)
    {
        // The pen stays in locals during the walk: whatever place writes to, the compiler
        // then need not reload it at every character.
        std::int64_t x = m_x;
        std::int64_t y = m_y;
        try {
            for (const char byte : text) {
                const auto character = static_cast<unsigned char>(byte);
                if (character == '\r') {
                    y += ParseInteger(m_settings.LineHeightText);
                    x = 0;
                }
                if (const Glyph* glyph = GlyphFor(character)) {
                    place(*glyph, x, y);
                    x += glyph->Width;
                }
            }
        } catch (...) {
            m_x = x;
            m_y = y;
            throw;
        }
        m_x = x;
        m_y = y;
    }

    // In 64 bits, so that nothing wraps however long the text.
    std::int64_t X() const { return m_x; }
    std::int64_t Y() const { return m_y; }

private:
    // A character's glyph is a pure function of the byte during one walk, so it is resolved
    // at its first occurrence only.
    const Glyph* GlyphFor(unsigned char character)
    {
        if (!m_resolved[character])
            Resolve(character);
        return m_glyphs[character];
    }
    void Resolve(unsigned char character);

    const ComposeSettings& m_settings;
    GlyphLibrary& m_library;
    PixelBounds m_keep;
    std::array<const Glyph*, 256> m_glyphs {};
    std::array<bool, 256> m_resolved {};
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
};

} // namespace tessograph

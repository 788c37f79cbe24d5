#include "TextWalk.h"

#include "Error.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"

namespace tessograph {

PixelBounds TextWalk::VisibleBounds(const ComposeSettings& settings)
{
    PixelBounds bounds;
    bounds.MaxWidth = settings.Width;
    try {
        if (ParseInteger(settings.LineHeightText) >= 0)
            bounds.MaxHeight = settings.Height;
    } catch (const Error&) {
        // Raised by the walk at the first CR, where it always came.
    }
    return bounds;
}

void TextWalk::Resolve(unsigned char character)
{
    m_glyphs[character]
        = m_library.Find(m_settings.GlyphFolder, GlyphNameFor(character, m_settings.Table), m_keep);
    m_resolved[character] = true;
}

} // namespace tessograph

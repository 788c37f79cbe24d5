#include "TextWalk.h"

#include "GlyphLibrary.h"
#include "GlyphNaming.h"

namespace tessograph {

void TextWalk::Resolve(unsigned char character)
{
    m_glyphs[character]
        = m_library.Find(m_settings.GlyphFolder, GlyphNameFor(character, m_settings.Table));
    m_resolved[character] = true;
}

} // namespace tessograph

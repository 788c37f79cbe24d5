#include "GlyphVariants.h"

#include "GlyphLibrary.h"
#include "RandomSource.h"

namespace tessograph {

std::string GlyphVariantName(const std::string& glyphName, std::size_t number)
{
    return glyphName + "." + std::to_string(number);
}

std::vector<const Glyph*> FindGlyphVariants(GlyphLibrary& library, const std::string& folder,
    const std::string& glyphName, const PixelBounds& keep)
{
    std::vector<const Glyph*> variants;
    const Glyph* glyph = library.Find(folder, glyphName, keep);
    while (glyph != nullptr) {
        variants.push_back(glyph);
        glyph = library.Find(folder, GlyphVariantName(glyphName, variants.size() + 1), keep);
    }
    return variants;
}

std::size_t VariantPicker::Pick(unsigned char character, std::size_t variants, RandomSource& random)
{
    if (variants <= 1)
        return 0;
    std::size_t& previous = m_previous[character];
    std::size_t pick = 0;
    if (previous == 0) {
        pick = random.Below(variants);
    } else {
        // One draw among the others: the previous pick is stepped over.
        pick = random.Below(variants - 1);
        if (pick >= previous - 1)
            ++pick;
    }
    previous = pick + 1;
    return pick;
}

} // namespace tessograph

#include "GlyphDecoder.h"

#include "GlyphNaming.h"

namespace tessograph {

GlyphFileType BmpGlyphFiles()
{
    return { std::string(BmpGlyphExtension),
        [](std::span<const std::uint8_t> bytes, const PixelBounds& keep) {
            return DecodeBmp(bytes, keep);
        } };
}

} // namespace tessograph

#include "GlyphDecoder.h"

#include "GlyphNaming.h"

namespace tessograph {

GlyphFileType BmpGlyphFiles()
{
    return { std::string(BmpGlyphExtension),
        [](ByteSource& bytes, const PixelBounds& keep) { return DecodeBmp(bytes, keep); } };
}

} // namespace tessograph

#pragma once

namespace tessograph {

// The formats a picture is written in, or a glyph file read from (BMP and PNG).
enum class PictureFormat
{
    Bmp,
    Png,
    // Every page into one document.
    Pdf
};

} // namespace tessograph

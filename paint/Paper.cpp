#include "Paper.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tessograph {

void TilePaper(Bitmap& picture, const Bitmap& paper)
{
    if (paper.IsEmpty() || picture.IsEmpty())
        return;
    const auto rowBytes = static_cast<std::size_t>(picture.Width()) * Bitmap::BytesPerPixel;
    const auto tileBytes = static_cast<std::size_t>(paper.Width()) * Bitmap::BytesPerPixel;
    // The first band of rows is laid tile by tile; every later row repeats the row one paper
    // height above it, padding and all.
    const std::int32_t band = std::min(paper.Height(), picture.Height());
    for (std::int32_t y = 0; y < band; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (std::size_t done = 0; done < rowBytes; done += tileBytes)
            std::memcpy(row + done, paper.Row(y), std::min(tileBytes, rowBytes - done));
    }
    for (std::int32_t y = band; y < picture.Height(); ++y)
        std::memcpy(picture.Row(y), picture.Row(y - band), picture.Stride());
}

} // namespace tessograph

#include "AlphaPlane.h"

#include "Bitmap.h"

namespace tessograph {

AlphaPlane::AlphaPlane(std::int32_t width, std::int32_t height, std::uint8_t fill)
{
    CheckImageSize(width, height);
    m_bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    m_width = width;
    m_height = height;
}

} // namespace tessograph

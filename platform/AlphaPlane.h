#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessograph {

// One byte of coverage per pixel, beside a Bitmap's colours: 0 lets whatever is under the
// pixel show, 255 hides it. Rows run top to bottom, as the Bitmap's do, without padding.
class AlphaPlane
{
public:
    AlphaPlane() = default;
    // Throws the Error a Bitmap of that size would.
    AlphaPlane(std::int32_t width, std::int32_t height, std::uint8_t fill);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    std::uint8_t* Row(std::int32_t y)
    {
        return m_bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    const std::uint8_t* Row(std::int32_t y) const
    {
        return m_bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    }
    std::uint8_t At(std::int32_t x, std::int32_t y) const { return Row(y)[x]; }
    void Set(std::int32_t x, std::int32_t y, std::uint8_t alpha) { Row(y)[x] = alpha; }
    void Fill(std::uint8_t alpha) { std::fill(m_bytes.begin(), m_bytes.end(), alpha); }

    bool operator==(const AlphaPlane&) const = default;

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

} // namespace tessograph

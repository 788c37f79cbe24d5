#include "Bitmap.h"

#include "Error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <utility>

namespace tessograph {

namespace {

// Pictures from this size on are mapped from the system in huge pages where it allows them:
// their zero pages cost nothing until written, and a few hundred page faults replace tens of
// thousands.
constexpr std::size_t HugePageSize = 2 << 20;

std::string SizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// The picture must stay savable: its 24-bit BMP file has to fit the format's signed 32-bit
// size fields. For sides of 0 or more.
bool TooLarge(std::int64_t width, std::int64_t height)
{
    const std::int64_t stride = (width * 3 + 3) / 4 * 4;
    constexpr std::int64_t Limit = std::numeric_limits<std::int32_t>::max();
    return width > Limit || height > Limit || (height > 0 && stride > (Limit - 54) / height);
}

bool Refused(std::int64_t width, std::int64_t height)
{
    return width < 0 || height < 0 || TooLarge(width, height);
}

} // namespace

void CheckImageSize(std::int64_t width, std::int64_t height, SizeLimitWording wording)
{
    if (width < 0 || height < 0)
        throw Error("Cannot make an image of " + SizeText(width, height)
            + " pixels: a size can't be negative");
    if (TooLarge(width, height))
        throw Error("Cannot make an image of " + SizeText(width, height) + " pixels: "
            + (wording == SizeLimitWording::Bmp
                    ? "it is too large for a BMP file"
                    : "it is larger than the 2 GiB a picture may take"));
}

Setting ImageSizeCulprit(std::int64_t width, std::int64_t height)
{
    const bool widthRefused = Refused(width, 1);
    const bool heightRefused = Refused(1, height);
    if (widthRefused == heightRefused)
        return Setting::PictureSize;
    return widthRefused ? Setting::Width : Setting::Height;
}

Bitmap::Bitmap(std::int32_t width, std::int32_t height)
{
    Allocate(width, height, true);
}

Bitmap::Bitmap(std::int32_t width, std::int32_t height, Pixel fill)
{
    Allocate(width, height, fill == OpaquePixel(0, 0, 0));
    if (fill != OpaquePixel(0, 0, 0))
        Fill(fill);
}

void PixelRelease::operator()(std::uint8_t* bytes) const
{
    if (MappedSize > 0)
        ::munmap(bytes, MappedSize);
    else
        std::free(bytes);
}

void Bitmap::Allocate(std::int32_t width, std::int32_t height, bool zeroed)
{
    CheckImageSize(width, height);
    const std::size_t size = StrideFor(width) * static_cast<std::size_t>(height);
    const std::string noMemory
        = "Cannot make an image of " + SizeText(width, height) + " pixels: not enough memory";
    if (size >= HugePageSize) {
        void* mapped
            = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw Error(noMemory);
        ::madvise(mapped, size, MADV_HUGEPAGE);
        m_bytes = std::unique_ptr<std::uint8_t, PixelRelease>(
            static_cast<std::uint8_t*>(mapped), PixelRelease { size });
    } else {
        // One byte at least, so that an empty picture still has rows to point at.
        const std::size_t allocated = std::max<std::size_t>(size, 1);
        void* bytes = zeroed ? std::calloc(allocated, 1) : std::malloc(allocated);
        if (bytes == nullptr)
            throw Error(noMemory);
        m_bytes = std::unique_ptr<std::uint8_t, PixelRelease>(static_cast<std::uint8_t*>(bytes));
    }
    m_width = width;
    m_height = height;
}

Bitmap::Bitmap(const Bitmap& other)
{
    if (!other.m_bytes)
        return;
    Allocate(other.m_width, other.m_height, false);
    std::memcpy(m_bytes.get(), other.m_bytes.get(), SizeInBytes());
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other)
        *this = Bitmap(other);
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : m_width(std::exchange(other.m_width, 0))
    , m_height(std::exchange(other.m_height, 0))
    , m_bytes(std::move(other.m_bytes))
{ }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_bytes = std::move(other.m_bytes);
    return *this;
}

bool Bitmap::operator==(const Bitmap& other) const
{
    // The padding is always zero, so whole rows compare.
    return m_width == other.m_width && m_height == other.m_height
        && (SizeInBytes() == 0
            || std::memcmp(m_bytes.get(), other.m_bytes.get(), SizeInBytes()) == 0);
}

void Bitmap::CopyRowAsRgb(std::int32_t y, std::uint8_t* rgb) const
{
    const std::uint8_t* bgr = Row(y);
    const std::size_t bytes = static_cast<std::size_t>(m_width) * BytesPerPixel;
    for (std::size_t x = 0; x < bytes; x += BytesPerPixel) {
        rgb[x] = bgr[x + 2];
        rgb[x + 1] = bgr[x + 1];
        rgb[x + 2] = bgr[x];
    }
}

void Bitmap::Fill(Pixel pixel)
{
    if (m_height == 0)
        return;
    // One row made, then copied: the padding stays zero.
    std::uint8_t* first = Row(0);
    for (std::int32_t x = 0; x < m_width; ++x)
        Put(first + static_cast<std::size_t>(x) * BytesPerPixel, pixel);
    std::memset(first + static_cast<std::size_t>(m_width) * BytesPerPixel, 0,
        Stride() - static_cast<std::size_t>(m_width) * BytesPerPixel);
    for (std::int32_t y = 1; y < m_height; ++y)
        std::memcpy(Row(y), first, Stride());
}

void Bitmap::Draw(const Bitmap& source, std::int64_t x, std::int64_t y)
{
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + source.m_width, m_width);
    const std::int64_t bottom = std::min<std::int64_t>(y + source.m_height, m_height);
    if (left >= right || top >= bottom)
        return;
    const auto count = static_cast<std::size_t>(right - left) * BytesPerPixel;
    const auto from = static_cast<std::size_t>(left - x) * BytesPerPixel;
    const auto to = static_cast<std::size_t>(left) * BytesPerPixel;
    for (std::int64_t row = top; row < bottom; ++row)
        std::memcpy(Row(static_cast<std::int32_t>(row)) + to,
            source.Row(static_cast<std::int32_t>(row - y)) + from, count);
}

} // namespace tessograph

#include "GlyphPainter.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tessograph {

namespace {

// (value + 127) / 255 for every value up to 255 x 255, in shifts that fit 16-bit lanes.
constexpr unsigned Div255(unsigned value)
{
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// Pixels are stored blue, green, red.
constexpr unsigned Luminance(const std::uint8_t* bgr)
{
    return (114u * bgr[0] + 587u * bgr[1] + 299u * bgr[2] + 500) / 1000;
}

constexpr unsigned InkCoverage(const std::uint8_t* bgr, unsigned alpha)
{
    return Div255(alpha * (255 - Luminance(bgr)));
}

constexpr unsigned OverWhite(unsigned colour, unsigned alpha)
{
    return Div255(255 * (255 - alpha) + colour * alpha);
}

// A colour's bytes in the Bitmap's order.
std::array<unsigned, 3> InkBytes(Pixel ink)
{
    return { ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF };
}

// Hands each row of the glyph's kept pixels that falls inside a width x height picture to
// row(pictureRow, left, glyphRow, fromColumn, count): count pixels of the glyph's row from
// fromColumn on go to the picture's row from column left on.
template <typename Row>
void ForEachRow(std::int32_t width, std::int32_t height, const Glyph& glyph, std::int64_t x,
    std::int64_t y, Row&& row)
{
    const Bitmap& pixels = glyph.Pixels;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + pixels.Width(), width);
    const std::int64_t bottom = std::min<std::int64_t>(y + pixels.Height(), height);
    if (left >= right || top >= bottom)
        return;
    const auto count = static_cast<std::size_t>(right - left);
    const auto from = static_cast<std::size_t>(left - x);
    for (std::int64_t to = top; to < bottom; ++to)
        row(static_cast<std::int32_t>(to), static_cast<std::size_t>(left),
            static_cast<std::int32_t>(to - y), from, count);
}

// Calls factors(to, pixel, alpha) for each pixel of the glyph, to pointing at its three
// bytes' factors.
template <typename PixelFactors>
void MakeFactors(const Glyph& glyph, std::uint8_t* to, PixelFactors factors)
{
    const bool hasAlpha = !glyph.Alpha.IsEmpty();
    for (std::int32_t y = 0; y < glyph.Pixels.Height(); ++y) {
        const std::uint8_t* row = glyph.Pixels.Row(y);
        for (std::int32_t x = 0; x < glyph.Pixels.Width(); ++x) {
            factors(to, row + static_cast<std::size_t>(x) * Bitmap::BytesPerPixel,
                hasAlpha ? unsigned { glyph.Alpha.At(x, y) } : 255u);
            to += Bitmap::BytesPerPixel;
        }
    }
}

// The coverage of an opaque pixel without an ink: as much as its darkest channel is dark, so
// that every channel can come back over white.
unsigned OwnCoverage(const std::uint8_t* bgr)
{
    return 255 - std::min({ bgr[0], bgr[1], bgr[2] });
}

// The colour that, laid over white by OwnCoverage, gives the pixel's channel back: the
// darkest channel comes from black, the others from what lifts them above it.
unsigned FromWhite(unsigned colour, unsigned coverage)
{
    return ((colour + coverage - 255) * 255 + coverage / 2) / coverage;
}

// Lays a colour over a transparent picture's pixel by the coverage it brings.
void Stack(std::uint8_t* to, std::uint8_t& covered, unsigned coverage,
    const std::array<unsigned, 3>& colour)
{
    if (coverage == 0)
        return;
    const unsigned earlier = covered;
    const unsigned later = coverage * 255;
    const unsigned under = earlier * (255 - coverage);
    const unsigned total = later + under;
    for (std::size_t k = 0; k < 3; ++k)
        to[k] = static_cast<std::uint8_t>((colour[k] * later + to[k] * under + total / 2) / total);
    covered = static_cast<std::uint8_t>(earlier + coverage - Div255(earlier * coverage));
}

} // namespace

const std::vector<std::uint8_t>& GlyphPainter::FactorsFor(const Glyph& glyph)
{
    auto [entry, inserted] = m_factors.try_emplace(&glyph);
    std::vector<std::uint8_t>& factors = entry->second;
    if (!inserted)
        return factors;
    const std::size_t rowBytes
        = static_cast<std::size_t>(glyph.Pixels.Width()) * Bitmap::BytesPerPixel;
    factors.resize(rowBytes * static_cast<std::size_t>(glyph.Pixels.Height()));
    const bool multiply = m_ink.Blend == GlyphBlend::Multiply;
    if (m_ink.Colour) {
        const std::array<unsigned, 3> ink = InkBytes(*m_ink.Colour);
        if (multiply) {
            MakeFactors(glyph, factors.data(),
                [ink](std::uint8_t* to, const std::uint8_t* pixel, unsigned a) {
                    const unsigned coverage = InkCoverage(pixel, a);
                    for (std::size_t c = 0; c < 3; ++c)
                        to[c] = static_cast<std::uint8_t>(OverWhite(ink[c], coverage));
                });
        } else {
            MakeFactors(
                glyph, factors.data(), [](std::uint8_t* to, const std::uint8_t* pixel, unsigned a) {
                    std::fill_n(to, 3, static_cast<std::uint8_t>(InkCoverage(pixel, a)));
                });
            while (m_inkRow.size() < rowBytes)
                m_inkRow.insert(m_inkRow.end(),
                    { static_cast<std::uint8_t>(ink[0]), static_cast<std::uint8_t>(ink[1]),
                        static_cast<std::uint8_t>(ink[2]) });
        }
    } else if (multiply) {
        MakeFactors(
            glyph, factors.data(), [](std::uint8_t* to, const std::uint8_t* pixel, unsigned a) {
                for (std::size_t c = 0; c < 3; ++c)
                    to[c] = static_cast<std::uint8_t>(OverWhite(pixel[c], a));
            });
    } else {
        MakeFactors(glyph, factors.data(), [](std::uint8_t* to, const std::uint8_t*, unsigned a) {
            std::fill_n(to, 3, static_cast<std::uint8_t>(a));
        });
    }
    return factors;
}

void GlyphPainter::Draw(Bitmap& picture, const Glyph& glyph, std::int64_t x, std::int64_t y)
{
    if (m_opaqueCopy && glyph.Alpha.IsEmpty()) {
        picture.Draw(glyph.Pixels, x, y);
        return;
    }
    const std::vector<std::uint8_t>& factors = FactorsFor(glyph);
    const bool multiply = m_ink.Blend == GlyphBlend::Multiply;
    const std::size_t glyphStride
        = static_cast<std::size_t>(glyph.Pixels.Width()) * Bitmap::BytesPerPixel;
    ForEachRow(picture.Width(), picture.Height(), glyph, x, y,
        [&](std::int32_t row, std::size_t left, std::int32_t glyphRow, std::size_t fromColumn,
            std::size_t count) {
            std::uint8_t* to = picture.Row(row) + left * Bitmap::BytesPerPixel;
            const std::size_t from = fromColumn * Bitmap::BytesPerPixel;
            const std::uint8_t* factor
                = factors.data() + static_cast<std::size_t>(glyphRow) * glyphStride + from;
            const std::size_t bytes = count * Bitmap::BytesPerPixel;
            if (multiply) {
                for (std::size_t i = 0; i < bytes; ++i)
                    to[i] = static_cast<std::uint8_t>(Div255(to[i] * factor[i]));
                return;
            }
            // The ink row starts at a pixel's first byte, as every glyph row does.
            const std::uint8_t* colour
                = m_ink.Colour ? m_inkRow.data() : glyph.Pixels.Row(glyphRow) + from;
            // The sum never exceeds 255 x 255; said in 16 bits, so the compiler keeps to
            // 16-bit lanes.
            for (std::size_t i = 0; i < bytes; ++i) {
                const auto sum = static_cast<std::uint16_t>(
                    static_cast<std::uint16_t>(to[i] * (255 - factor[i]))
                    + static_cast<std::uint16_t>(colour[i] * factor[i]));
                to[i] = static_cast<std::uint8_t>(Div255(sum));
            }
        });
}

void LayOverBackground(Bitmap& pixels, const AlphaPlane& alpha, Pixel background)
{
    const std::array<unsigned, 3> under = InkBytes(background);
    for (std::int32_t y = 0; y < pixels.Height(); ++y) {
        std::uint8_t* row = pixels.Row(y);
        const std::uint8_t* coverage = alpha.Row(y);
        for (std::int32_t x = 0; x < pixels.Width(); ++x) {
            const unsigned a = coverage[x];
            std::uint8_t* pixel = row + static_cast<std::size_t>(x) * Bitmap::BytesPerPixel;
            for (std::size_t k = 0; k < 3; ++k)
                pixel[k] = static_cast<std::uint8_t>(Div255(under[k] * (255 - a) + pixel[k] * a));
        }
    }
}

void DrawGlyph(TransparentPicture& picture, const Glyph& glyph, std::int64_t x, std::int64_t y,
    const std::optional<Pixel>& ink)
{
    const std::array<unsigned, 3> inkBytes = InkBytes(ink.value_or(0));
    const bool hasAlpha = !glyph.Alpha.IsEmpty();
    ForEachRow(picture.Colour.Width(), picture.Colour.Height(), glyph, x, y,
        [&](std::int32_t row, std::size_t left, std::int32_t glyphRow, std::size_t fromColumn,
            std::size_t count) {
            const std::uint8_t* from
                = glyph.Pixels.Row(glyphRow) + fromColumn * Bitmap::BytesPerPixel;
            const std::uint8_t* alpha = hasAlpha ? glyph.Alpha.Row(glyphRow) + fromColumn : nullptr;
            std::uint8_t* to = picture.Colour.Row(row) + left * Bitmap::BytesPerPixel;
            std::uint8_t* covered = picture.Alpha.Row(row) + left;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* pixel = from + i * Bitmap::BytesPerPixel;
                const unsigned a = alpha != nullptr ? alpha[i] : 255u;
                if (ink) {
                    Stack(to + i * Bitmap::BytesPerPixel, covered[i], InkCoverage(pixel, a),
                        inkBytes);
                } else if (alpha != nullptr) {
                    Stack(to + i * Bitmap::BytesPerPixel, covered[i], a,
                        { pixel[0], pixel[1], pixel[2] });
                } else {
                    const unsigned coverage = OwnCoverage(pixel);
                    if (coverage > 0)
                        Stack(to + i * Bitmap::BytesPerPixel, covered[i], coverage,
                            { FromWhite(pixel[0], coverage), FromWhite(pixel[1], coverage),
                                FromWhite(pixel[2], coverage) });
                }
            }
        });
}

} // namespace tessograph

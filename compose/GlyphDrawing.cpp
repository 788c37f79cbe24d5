#include "GlyphDrawing.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tessograph {

namespace {

constexpr unsigned Div255(unsigned value)
{
    return (value + 127) / 255;
}

// Pixels are stored blue, green, red.
constexpr unsigned Luminance(const std::uint8_t* bgr)
{
    return (114u * bgr[0] + 587u * bgr[1] + 299u * bgr[2] + 500) / 1000;
}

// Written out for a of 255, so that the opaque glyph's loop, where a is that constant, does
// no division for it.
constexpr unsigned InkCoverage(const std::uint8_t* bgr, unsigned alpha)
{
    const unsigned dark = 255 - Luminance(bgr);
    return alpha == 255 ? dark : Div255(alpha * dark);
}

constexpr unsigned OverWhite(unsigned colour, unsigned alpha)
{
    return alpha == 255 ? colour : Div255(255 * (255 - alpha) + colour * alpha);
}

std::array<unsigned, 3> InkBytes(Pixel ink)
{
    return { ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF };
}

// Hands each row of the glyph's kept pixels that falls inside a width x height picture to
// row(pictureRow, left, from, alpha, count): count pixels from the glyph's row and its alpha
// (nullptr for an opaque glyph) go to the picture's row from column left on.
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
    const bool hasAlpha = !glyph.Alpha.IsEmpty();
    for (std::int64_t to = top; to < bottom; ++to) {
        const auto glyphRow = static_cast<std::int32_t>(to - y);
        row(static_cast<std::int32_t>(to), static_cast<std::size_t>(left),
            pixels.Row(glyphRow) + from * Bitmap::BytesPerPixel,
            hasAlpha ? glyph.Alpha.Row(glyphRow) + from : nullptr, count);
    }
}

// blend(to, from, alpha) for every glyph pixel on the picture. An opaque glyph's loop passes
// the constant 255, which the compiler folds into each formula.
template <typename PixelBlend>
void BlendGlyph(
    Bitmap& picture, const Glyph& glyph, std::int64_t x, std::int64_t y, PixelBlend blend)
{
    ForEachRow(picture.Width(), picture.Height(), glyph, x, y,
        [&picture, &blend](std::int32_t row, std::size_t left, const std::uint8_t* from,
            const std::uint8_t* alpha, std::size_t count) {
            std::uint8_t* to = picture.Row(row) + left * Bitmap::BytesPerPixel;
            constexpr std::size_t step = Bitmap::BytesPerPixel;
            if (alpha != nullptr) {
                for (std::size_t i = 0; i < count; ++i)
                    blend(to + i * step, from + i * step, unsigned { alpha[i] });
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    blend(to + i * step, from + i * step, 255u);
            }
        });
}

// The colour that, laid over white by coverage, gives the glyph's pixel back.
unsigned FromWhite(unsigned colour, unsigned coverage)
{
    return 255 - std::min(255u, ((255 - colour) * 255 + coverage / 2) / coverage);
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

void DrawGlyph(Bitmap& picture, const Glyph& glyph, std::int64_t x, std::int64_t y,
    const GlyphDrawing& drawing)
{
    const bool multiply = drawing.Blend == GlyphBlend::Multiply;
    if (drawing.Ink) {
        const std::array<unsigned, 3> ink = InkBytes(*drawing.Ink);
        if (multiply) {
            BlendGlyph(picture, glyph, x, y,
                [ink](std::uint8_t* to, const std::uint8_t* from, unsigned alpha) {
                    const unsigned coverage = InkCoverage(from, alpha);
                    for (std::size_t k = 0; k < 3; ++k)
                        to[k] = static_cast<std::uint8_t>(
                            Div255(to[k] * OverWhite(ink[k], coverage)));
                });
        } else {
            BlendGlyph(picture, glyph, x, y,
                [ink](std::uint8_t* to, const std::uint8_t* from, unsigned alpha) {
                    const unsigned coverage = InkCoverage(from, alpha);
                    for (std::size_t k = 0; k < 3; ++k)
                        to[k] = static_cast<std::uint8_t>(
                            Div255(to[k] * (255 - coverage) + ink[k] * coverage));
                });
        }
    } else if (multiply) {
        BlendGlyph(
            picture, glyph, x, y, [](std::uint8_t* to, const std::uint8_t* from, unsigned alpha) {
                for (std::size_t k = 0; k < 3; ++k)
                    to[k] = static_cast<std::uint8_t>(Div255(to[k] * OverWhite(from[k], alpha)));
            });
    } else if (glyph.Alpha.IsEmpty()) {
        picture.Draw(glyph.Pixels, x, y);
    } else {
        BlendGlyph(
            picture, glyph, x, y, [](std::uint8_t* to, const std::uint8_t* from, unsigned alpha) {
                for (std::size_t k = 0; k < 3; ++k)
                    to[k] = static_cast<std::uint8_t>(
                        Div255(to[k] * (255 - alpha) + from[k] * alpha));
            });
    }
}

void DrawGlyph(TransparentPicture& picture, const Glyph& glyph, std::int64_t x, std::int64_t y,
    const std::optional<Pixel>& ink)
{
    const std::array<unsigned, 3> inkBytes = InkBytes(ink.value_or(0));
    ForEachRow(picture.Colour.Width(), picture.Colour.Height(), glyph, x, y,
        [&](std::int32_t row, std::size_t left, const std::uint8_t* from, const std::uint8_t* alpha,
            std::size_t count) {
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
                    const unsigned coverage = 255 - Luminance(pixel);
                    if (coverage > 0)
                        Stack(to + i * Bitmap::BytesPerPixel, covered[i], coverage,
                            { FromWhite(pixel[0], coverage), FromWhite(pixel[1], coverage),
                                FromWhite(pixel[2], coverage) });
                }
            }
        });
}

} // namespace tessograph

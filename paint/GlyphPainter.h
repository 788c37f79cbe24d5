#pragma once

#include "Bitmap.h"
#include "Glyph.h"
#include "InkSettings.h"
#include "TransparentPicture.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tessograph {

// Each channel is computed in integers, every division by 255 rounded to the nearest:
// D(v) = (v + 127) / 255. A glyph pixel G has alpha a, 255 where the glyph has no alpha of its
// own (every BMP glyph); P is the picture's pixel under it, P' the pixel drawn.
// - Luminance L(G) = (299 R + 587 G + 114 B + 500) / 1000, the Rec. 601 weights, 0 to 255.
// - Coverage for an ink I: c = D(a (255 - L(G))), so 255 - L(G) for an opaque pixel.
// - Over:            P' = D(P (255 - a) + G a), which is G itself where a is 255;
//   with an ink:     P' = D(P (255 - c) + I c).
// - Multiply:        P' = D(P W), W being what the glyph gives over white:
//                    W = D(255 (255 - a) + G a), or with an ink W = D(255 (255 - c) + I c).
// Over an opaque glyph without an ink is Bitmap::Draw's row copy.
//
// Draws glyphs as one InkSettings asks, for one conversion. A glyph is turned, at its first
// drawing, into one factor per byte: the multiplier W, or the coverage (a, or c with an ink)
// by which the glyph's colour or the ink goes over the picture. Drawing it is then a loop over
// bytes that the compiler vectorises. The glyphs must stay as they are while the painter
// lives, as a GlyphLibrary's do during one conversion.
class GlyphPainter
{
public:
    explicit GlyphPainter(const InkSettings& ink)
        : m_ink(ink)
        , m_opaqueCopy(ink == InkSettings {})
    { }

    // Draws the glyph's kept pixels with their top-left corner at (x, y), clipped as
    // Bitmap::Draw clips.
    void Draw(Bitmap& picture, const Glyph& glyph, std::int64_t x, std::int64_t y);

private:
    // Per byte of the glyph's pixels, row after row without padding.
    const std::vector<std::uint8_t>& FactorsFor(const Glyph& glyph);

    InkSettings m_ink;
    // The window's own drawing: Bitmap::Draw's row copy, without factors.
    bool m_opaqueCopy;
    std::unordered_map<const Glyph*, std::vector<std::uint8_t>> m_factors;
    // The ink's bytes repeated along the widest glyph row drawn, in the Bitmap's order.
    std::vector<std::uint8_t> m_inkRow;
};

// Lays pixels with alpha over a background of one colour where they stand: what Draw of a
// glyph with that alpha gives over the background, under the Over blend without an ink, with
// no second picture made for it.
void LayOverBackground(Bitmap& pixels, const AlphaPlane& alpha, Pixel background);

// Draws a glyph at (x, y) on a transparent picture, clipped as on a Bitmap. Each glyph pixel
// brings a coverage c and a colour C:
// - with an ink: c as above, C = I;
// - a glyph with alpha, without an ink: c = a, C = G;
// - an opaque glyph without an ink: c = 255 - min(R, G, B), and C the colour that gives G
//   back when laid over white by c (per channel round((G - (255 - c)) 255 / c)), so that grey
//   edges become black at part coverage and the picture over white looks as the glyphs do,
//   coloured ones included.
// A pixel already covered by a1 becomes a1 + c - D(a1 c). Its colour is the later glyph's
// laid over the earlier one's, weighted as the coverages stack: C' = (C c 255 + C1 a1
// (255 - c)) / (c 255 + a1 (255 - c)), rounded; where every glyph brings the same colour (as
// with an ink) it stays exactly that colour.
void DrawGlyph(TransparentPicture& picture, const Glyph& glyph, std::int64_t x, std::int64_t y,
    const std::optional<Pixel>& ink);

} // namespace tessograph

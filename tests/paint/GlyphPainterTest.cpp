#include "GlyphPainter.h"

#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>
#include <vector>

namespace tessograph {
namespace {

constexpr Pixel White = OpaquePixel(255, 255, 255);
constexpr Pixel Black = OpaquePixel(0, 0, 0);
constexpr Pixel Grey = OpaquePixel(128, 128, 128);
constexpr Pixel Green = OpaquePixel(0, 255, 0);
constexpr Pixel Blue = OpaquePixel(10, 20, 240);
constexpr Pixel Paper = OpaquePixel(200, 100, 51);
constexpr Pixel Ink = OpaquePixel(20, 40, 200);

// One row of pixels, with an alpha each when alphas are given.
Glyph RowGlyph(const std::vector<Pixel>& pixels, const std::vector<std::uint8_t>& alphas = {})
{
    const auto width = static_cast<std::int32_t>(pixels.size());
    Glyph glyph { width, 1, Bitmap(width, 1),
        alphas.empty() ? AlphaPlane() : AlphaPlane(width, 1, 0) };
    for (std::int32_t x = 0; x < width; ++x) {
        glyph.Pixels.Set(x, 0, pixels[static_cast<std::size_t>(x)]);
        if (!alphas.empty())
            glyph.Alpha.Set(x, 0, alphas[static_cast<std::size_t>(x)]);
    }
    return glyph;
}

std::vector<Pixel> RowOf(const Bitmap& picture)
{
    std::vector<Pixel> row;
    for (std::int32_t x = 0; x < picture.Width(); ++x)
        row.push_back(picture.At(x, 0));
    return row;
}

const InkSettings Multiply { GlyphBlend::Multiply, std::nullopt };
const InkSettings InkOver { GlyphBlend::Over, Ink };
const InkSettings InkMultiply { GlyphBlend::Multiply, Ink };

// Values worked out by hand from the formulas. The grey pixel's blue under multiply (25.6 ->
// 26), the green pixel's luminance (149.685 -> 150) and the black pixel's ink multiplied
// (15.7 -> 16) are where truncating instead of rounding would show.
TEST(GlyphPainterTest, OpaqueGlyphPixelsOverColouredPaper)
{
    const Glyph glyph = RowGlyph({ White, Black, Grey, Green });
    const struct
    {
        const char* Name;
        InkSettings Ink;
        std::vector<Pixel> Expected;
    } cases[] = {
        { "multiply", Multiply,
            { Paper, Black, OpaquePixel(100, 50, 26), OpaquePixel(0, 100, 0) } },
        { "ink", InkOver, { Paper, Ink, OpaquePixel(110, 70, 125), OpaquePixel(126, 75, 112) } },
        { "ink multiplied", InkMultiply,
            { Paper, OpaquePixel(16, 16, 40), OpaquePixel(108, 58, 46),
                OpaquePixel(124, 65, 46) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap picture(4, 1, Paper);
        GlyphPainter(c.Ink).Draw(picture, glyph, 0, 0);
        EXPECT_EQ(RowOf(picture), c.Expected);
    }
}

// A PNG glyph's alpha is its coverage in every blend, and with no blend asked at all.
TEST(GlyphPainterTest, GlyphAlphaOverColouredPaper)
{
    const Glyph glyph = RowGlyph({ Blue, Blue, Blue, Black }, { 0, 128, 255, 128 });
    const struct
    {
        const char* Name;
        InkSettings Ink;
        std::vector<Pixel> Expected;
    } cases[] = {
        { "over", {}, { Paper, OpaquePixel(105, 60, 146), Blue, OpaquePixel(100, 50, 25) } },
        { "multiply", Multiply,
            { Paper, OpaquePixel(104, 54, 49), OpaquePixel(8, 8, 48), OpaquePixel(100, 50, 25) } },
        { "ink", InkOver,
            { Paper, OpaquePixel(124, 75, 114), OpaquePixel(50, 50, 175),
                OpaquePixel(110, 70, 126) } },
        { "ink multiplied", InkMultiply,
            { Paper, OpaquePixel(122, 65, 46), OpaquePixel(46, 29, 42),
                OpaquePixel(107, 58, 45) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap picture(4, 1, Paper);
        GlyphPainter(c.Ink).Draw(picture, glyph, 0, 0);
        EXPECT_EQ(RowOf(picture), c.Expected);
    }
}

// A paper with alpha is laid over its background where it stands: the same pixels as drawing
// it over a picture of the background, for every alpha and colours far apart in each channel.
TEST(GlyphPainterTest, LaidOverABackgroundWhereItStandsAsDrawnOverIt)
{
    Glyph paper { 256, 3, Bitmap(256, 3), AlphaPlane(256, 3, 0) };
    const Pixel colours[] = { Blue, Black, White };
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 256; ++x) {
            paper.Pixels.Set(x, y, colours[y]);
            paper.Alpha.Set(x, y, static_cast<std::uint8_t>(x));
        }
    }
    for (const Pixel background : { Paper, White, Black, Green }) {
        SCOPED_TRACE(testing::Message() << std::hex << background);
        Bitmap drawn(256, 3, background);
        GlyphPainter(InkSettings {}).Draw(drawn, paper, 0, 0);
        Bitmap laid = paper.Pixels;
        LayOverBackground(laid, paper.Alpha, background);
        EXPECT_TRUE(SamePicture(laid, drawn));
    }
}

// A 3 x 2 grey glyph whose pixels all differ, opaque or with full alpha.
Glyph GreyStamp(bool withAlpha)
{
    Glyph stamp { 3, 2, Bitmap(3, 2), withAlpha ? AlphaPlane(3, 2, 255) : AlphaPlane() };
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            const auto tone = static_cast<std::uint8_t>(30 + 40 * x + 100 * y);
            stamp.Pixels.Set(x, y, OpaquePixel(tone, tone, tone));
        }
    }
    return stamp;
}

// On white paper, with a black ink, every blend of a grey glyph gives the glyph itself, so
// each must touch exactly the pixels the plain copy does, wherever the glyph lies.
TEST(GlyphPainterTest, EveryBlendClipsAsThePlainCopy)
{
    const InkSettings inks[]
        = { {}, Multiply, { GlyphBlend::Over, Black }, { GlyphBlend::Multiply, Black } };
    const std::int64_t positions[] = { -4, -3, -2, -1, 0, 1, 2, 3, 4, 5 };
    for (const bool withAlpha : { false, true }) {
        const Glyph stamp = GreyStamp(withAlpha);
        for (std::size_t d = 0; d < std::size(inks); ++d) {
            for (const std::int64_t x : positions) {
                for (const std::int64_t y : positions) {
                    Bitmap picture(4, 3, White);
                    GlyphPainter(inks[d]).Draw(picture, stamp, x, y);
                    Bitmap expected = ReferenceFilled(4, 3, White);
                    ReferenceDraw(expected, stamp.Pixels, x, y);
                    EXPECT_TRUE(SamePicture(picture, expected))
                        << "alpha " << withAlpha << " ink " << d << " at " << x << "," << y;
                }
            }
        }
    }
}

std::vector<std::uint8_t> AlphaRowOf(const TransparentPicture& picture)
{
    std::vector<std::uint8_t> row;
    for (std::int32_t x = 0; x < picture.Alpha.Width(); ++x)
        row.push_back(picture.Alpha.At(x, 0));
    return row;
}

TEST(GlyphPainterTest, TransparentPictureTakesCoverageAndColour)
{
    const Glyph opaque = RowGlyph({ White, Black, Grey, Green, OpaquePixel(100, 150, 200) });
    const struct
    {
        const char* Name;
        tessograph::Glyph Glyph;
        std::optional<Pixel> Ink;
        int Times;
        std::vector<std::uint8_t> Alpha;
        std::vector<Pixel> Colour;
    } cases[] = {
        { "ink", opaque, Ink, 1, { 0, 255, 127, 105, 114 }, { Black, Ink, Ink, Ink, Ink } },
        // 127 twice is 127 + 127 - 63.25, 105 twice 105 + 105 - 43.2; the ink stays exact.
        { "ink twice", opaque, Ink, 2, { 0, 255, 191, 167, 177 }, { Black, Ink, Ink, Ink, Ink } },
        // Grey edges become black at part coverage; a colour covers as much as its darkest
        // channel is dark, the others lifted from black by what it has more.
        { "own colours", opaque, std::nullopt, 1, { 0, 255, 127, 255, 155 },
            { Black, Black, Black, Green, OpaquePixel(0, 82, 165) } },
        { "own alpha", RowGlyph({ Blue, Blue, White }, { 0, 128, 255 }), std::nullopt, 1,
            { 0, 128, 255 }, { Black, Blue, White } },
        { "own alpha with ink", RowGlyph({ Grey, Black, White }, { 255, 128, 255 }), Ink, 1,
            { 127, 128, 0 }, { Ink, Ink, Black } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto width = c.Glyph.Pixels.Width();
        TransparentPicture picture(width, 1);
        for (int i = 0; i < c.Times; ++i)
            DrawGlyph(picture, c.Glyph, 0, 0, c.Ink);
        EXPECT_EQ(AlphaRowOf(picture), c.Alpha);
        EXPECT_EQ(RowOf(picture.Colour), c.Colour);
    }
}

// Each channel of what a transparent picture gives over white at (x, 0), against the pixel
// expected.
void ExpectOverWhiteNear(const TransparentPicture& picture, std::int32_t x, Pixel expected)
{
    Bitmap overWhite = picture.Colour;
    LayOverBackground(overWhite, picture.Alpha, White);
    const Pixel got = overWhite.At(x, 0);
    for (const int shift : { 0, 8, 16 })
        EXPECT_NEAR((got >> shift) & 0xFF, (expected >> shift) & 0xFF, 1)
            << "channel at bit " << shift << " of " << std::hex << got;
}

// Without an ink, an opaque glyph's pixel comes back over white, whatever its colour.
TEST(GlyphPainterTest, TransparentPictureOverWhiteIsTheGlyph)
{
    const struct
    {
        const char* Name;
        Pixel Colour;
    } cases[] = {
        { "white", White },
        { "black", Black },
        { "mid grey", Grey },
        { "light grey", OpaquePixel(250, 250, 250) },
        { "dark grey", OpaquePixel(1, 1, 1) },
        { "crimson", OpaquePixel(200, 30, 90) },
        { "pure green", Green },
        { "near white blue", OpaquePixel(254, 254, 255) },
        { "one channel dark", OpaquePixel(255, 255, 1) },
        { "near black colour", OpaquePixel(3, 1, 2) },
        { "pastel", OpaquePixel(100, 150, 200) },
        { "paper", Paper },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TransparentPicture picture(1, 1);
        DrawGlyph(picture, RowGlyph({ c.Colour }), 0, 0, std::nullopt);
        ExpectOverWhiteNear(picture, 0, c.Colour);
    }
}

// Where glyphs overlap (a negative letter spacing), the later one lies over the earlier over
// white: each channel is the later one's, darkened through its light part by the earlier, so
// that white lets the earlier show, a pixel with a black channel hides it, and greys darken
// as ink on ink does, E x L / 255.
TEST(GlyphPainterTest, OverlappingGlyphsOverWhiteShowTheLaterOverTheEarlier)
{
    const Pixel crimson = OpaquePixel(200, 30, 90);
    const struct
    {
        const char* Name;
        Pixel Earlier;
        Pixel Later;
        Pixel OverWhite;
    } cases[] = {
        { "white over a colour", crimson, White, crimson },
        { "a colour over white", White, crimson, crimson },
        { "green hides what is under it", crimson, Green, Green },
        { "grey over a colour", crimson, Grey, OpaquePixel(100, 15, 45) },
        { "grey over grey", Grey, Grey, OpaquePixel(64, 64, 64) },
        { "a colour over a colour", crimson, OpaquePixel(100, 150, 200), OpaquePixel(78, 62, 135) },
        { "a light colour over black", Black, OpaquePixel(255, 200, 220), OpaquePixel(55, 0, 20) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TransparentPicture picture(3, 1);
        DrawGlyph(picture, RowGlyph({ c.Earlier, c.Earlier }), 0, 0, std::nullopt);
        DrawGlyph(picture, RowGlyph({ c.Later, c.Later }), 1, 0, std::nullopt);
        ExpectOverWhiteNear(picture, 0, c.Earlier);
        ExpectOverWhiteNear(picture, 1, c.OverWhite);
        ExpectOverWhiteNear(picture, 2, c.Later);
    }
}

// The later glyph lies over the earlier one, weighted as the coverages stack.
TEST(GlyphPainterTest, TransparentPictureStacksGlyphsOfOtherColours)
{
    const Pixel red = OpaquePixel(255, 0, 0);
    const Pixel blue = OpaquePixel(0, 0, 255);
    const struct
    {
        const char* Name;
        std::uint8_t First;
        std::uint8_t Second;
        std::uint8_t Alpha;
        Pixel Colour;
    } cases[] = {
        { "over a full one", 255, 128, 255, OpaquePixel(127, 0, 128) },
        { "two in part", 100, 100, 161, OpaquePixel(96, 0, 159) },
        { "over nothing", 0, 100, 100, blue },
        { "nothing over", 100, 0, 100, red },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TransparentPicture picture(1, 1);
        DrawGlyph(picture, RowGlyph({ red }, { c.First }), 0, 0, std::nullopt);
        DrawGlyph(picture, RowGlyph({ blue }, { c.Second }), 0, 0, std::nullopt);
        EXPECT_EQ(picture.Alpha.At(0, 0), c.Alpha);
        EXPECT_EQ(picture.Colour.At(0, 0), c.Colour);
    }
}

TEST(GlyphPainterTest, TransparentPictureClipsAsABitmap)
{
    const Glyph stamp = GreyStamp(false);
    const std::int64_t positions[] = { -3, -1, 0, 2, 4 };
    for (const std::int64_t x : positions) {
        for (const std::int64_t y : positions) {
            TransparentPicture picture(4, 3);
            DrawGlyph(picture, stamp, x, y, Black);
            for (std::int32_t row = 0; row < 3; ++row) {
                for (std::int32_t column = 0; column < 4; ++column) {
                    const std::int64_t sx = column - x;
                    const std::int64_t sy = row - y;
                    const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                    const int expected = inside
                        ? 255 - (stamp.Pixels.At(static_cast<int>(sx), static_cast<int>(sy)) & 0xFF)
                        : 0;
                    EXPECT_EQ(picture.Alpha.At(column, row), expected)
                        << "at " << x << "," << y << " pixel " << column << "," << row;
                }
            }
        }
    }
}

} // namespace
} // namespace tessograph

// Renders the sample glyph sets from a font: letters/ (light ink on black) and, with --ink,
// letters-ink/ (dark ink on white, with variants of the most frequent letters). Each folder
// also gets metrics.fnt, a BMFont text file with every picture's place on the pen and the
// font's kerning pairs, since a picture alone loses the overhang and the kerning. README.md
// beside this file gives the commands that rerun them.

#include "Bitmap.h"
#include "Bmp.h"
#include "Error.h"
#include "GlyphMetrics.h"
#include "TextFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <ft2build.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace tessograph {

namespace {

constexpr std::int32_t GlyphHeight = 32;
// Keeps the tallest marks (Й, Ё, brackets) off the very edge of the box.
constexpr std::int32_t VerticalMargin = 1;

struct GlyphEntry
{
    std::string_view Character; // UTF-8, exactly one character
    std::string_view FileName; // UTF-8, without ".bmp"
};

// clang-format off
constexpr GlyphEntry RequiredGlyphs[] = {
    { "A", "A" }, { "B", "B" }, { "C", "C" }, { "D", "D" }, { "E", "E" }, { "F", "F" },
    { "G", "G" }, { "H", "H" }, { "I", "I" }, { "J", "J" }, { "K", "K" }, { "L", "L" },
    { "M", "M" }, { "N", "N" }, { "O", "O" }, { "P", "P" }, { "Q", "Q" }, { "R", "R" },
    { "S", "S" }, { "T", "T" }, { "U", "U" }, { "V", "V" }, { "W", "W" }, { "X", "X" },
    { "Y", "Y" }, { "Z", "Z" },

    { "a", "s_a" }, { "b", "s_b" }, { "c", "s_c" }, { "d", "s_d" }, { "e", "s_e" }, { "f", "s_f" },
    { "g", "s_g" }, { "h", "s_h" }, { "i", "s_i" }, { "j", "s_j" }, { "k", "s_k" }, { "l", "s_l" },
    { "m", "s_m" }, { "n", "s_n" }, { "o", "s_o" }, { "p", "s_p" }, { "q", "s_q" }, { "r", "s_r" },
    { "s", "s_s" }, { "t", "s_t" }, { "u", "s_u" }, { "v", "s_v" }, { "w", "s_w" }, { "x", "s_x" },
    { "y", "s_y" }, { "z", "s_z" },

    { "0", "0" }, { "1", "1" }, { "2", "2" }, { "3", "3" }, { "4", "4" }, { "5", "5" },
    { "6", "6" }, { "7", "7" }, { "8", "8" }, { "9", "9" },

    { " ", " " }, { "!", "!" }, { "\"", "quote" }, { "#", "#" }, { "$", "$" }, { "%", "%" },
    { "&", "&" }, { "'", "'" }, { "(", "(" }, { ")", ")" }, { "*", "star" }, { "+", "+" },
    { ",", "," }, { "-", "-" }, { ".", "." }, { "/", "slash" }, { ":", "colon" }, { ";", ";" },
    { "<", "left" }, { "=", "=" }, { ">", "right" }, { "?", "question" }, { "@", "@" },
    { "[", "[" }, { "\\", "backslash" }, { "]", "]" }, { "^", "^" }, { "_", "_" }, { "`", "`" },
    { "{", "{" }, { "|", "vertslash" }, { "}", "}" }, { "~", "~" },

    { "А", "А" }, { "Б", "Б" }, { "В", "В" }, { "Г", "Г" }, { "Д", "Д" }, { "Е", "Е" },
    { "Ё", "Ё" }, { "Ж", "Ж" }, { "З", "З" }, { "И", "И" }, { "Й", "Й" }, { "К", "К" },
    { "Л", "Л" }, { "М", "М" }, { "Н", "Н" }, { "О", "О" }, { "П", "П" }, { "Р", "Р" },
    { "С", "С" }, { "Т", "Т" }, { "У", "У" }, { "Ф", "Ф" }, { "Х", "Х" }, { "Ц", "Ц" },
    { "Ч", "Ч" }, { "Ш", "Ш" }, { "Щ", "Щ" }, { "Ъ", "Ъ" }, { "Ы", "Ы" }, { "Ь", "Ь" },
    { "Э", "Э" }, { "Ю", "Ю" }, { "Я", "Я" },

    { "а", "s_а" }, { "б", "s_б" }, { "в", "s_в" }, { "г", "s_г" }, { "д", "s_д" }, { "е", "s_е" },
    { "ё", "s_ё" }, { "ж", "s_ж" }, { "з", "s_з" }, { "и", "s_и" }, { "й", "s_й" }, { "к", "s_к" },
    { "л", "s_л" }, { "м", "s_м" }, { "н", "s_н" }, { "о", "s_о" }, { "п", "s_п" }, { "р", "s_р" },
    { "с", "s_с" }, { "т", "s_т" }, { "у", "s_у" }, { "ф", "s_ф" }, { "х", "s_х" }, { "ц", "s_ц" },
    { "ч", "s_ч" }, { "ш", "s_ш" }, { "щ", "s_щ" }, { "ъ", "s_ъ" }, { "ы", "s_ы" }, { "ь", "s_ь" },
    { "э", "s_э" }, { "ю", "s_ю" }, { "я", "s_я" },
};
// clang-format on

// Written only when the font has them.
constexpr GlyphEntry OptionalGlyphs[] = { { "«", "«" }, { "»", "»" }, { "—", "—" }, { "№", "№" } };

char32_t DecodeSingleCharacter(std::string_view utf8)
{
    const auto lead = static_cast<unsigned char>(utf8.empty() ? 0 : utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (utf8.size() != length)
        throw Error("The glyph table holds a bad character: \"" + std::string(utf8) + "\"");
    if (length == 1)
        return lead;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return code;
}

struct LibraryDeleter
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// A change of a glyph's outline before it is rendered, as a hand varies a letter from one
// writing to the next. The default changes nothing.
struct Shape
{
    FT_Fixed Slant = 0; // 16.16: columns to the right per row above the baseline
    FT_Fixed WidthScale = 0x10000; // 16.16
    FT_Pos Weight = 0; // 26.6: how much wider each stroke grows; below zero thins it
    FT_Pos Rise = 0; // 26.6: whole pixels, so that the hinted horizontals stay sharp

    bool operator==(const Shape&) const = default;
};

// Pen changes for the variants NAME.2, NAME.3, ... of each varied letter: a quick narrow
// leaning hand, and a slower heavier one, a touch back-leaning, that sits a pixel higher.
constexpr Shape VariantShapes[] = {
    { .Slant = 0x2800, .WidthScale = 0xF400, .Weight = -8, .Rise = 0 },
    { .Slant = -0x0800, .WidthScale = 0x10800, .Weight = 28, .Rise = 64 },
};

// The most frequent letters of Russian and of English text, and the capitals that most
// often begin their sentences: these repeat within a line, where identical copies show most.
constexpr std::string_view VariedCharacters[] = { "о", "е", "а", "и", "н", "т", "с", "р", "e", "t",
    "a", "o", "i", "n", "s", "h", "r", "В", "Н", "T", "I" };

// Light hinting snaps only vertically, so proportional shapes and advances stay true.
constexpr FT_Int32 LoadFlags = FT_LOAD_TARGET_LIGHT;
constexpr FT_Render_Mode RenderMode = FT_RENDER_MODE_LIGHT;

void ApplyShape(FT_Outline& outline, const Shape& shape)
{
    FT_Matrix matrix { shape.WidthScale, shape.Slant, 0, 0x10000 };
    FT_Outline_Transform(&outline, &matrix);
    if (shape.Weight != 0 && FT_Outline_Embolden(&outline, shape.Weight))
        throw Error("FreeType can't change the stroke weight of a glyph");
    FT_Outline_Translate(&outline, 0, shape.Rise);
}

FT_GlyphSlot RenderCharacter(FT_Face face, char32_t character, const Shape& shape = {})
{
    const std::string name = "U+" + std::to_string(static_cast<unsigned>(character));
    if (const FT_Error error = FT_Load_Char(face, character, LoadFlags))
        throw Error("FreeType can't load " + name + " (error " + std::to_string(error) + ")");
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
        ApplyShape(slot->outline, shape);
    if (const FT_Error error = FT_Render_Glyph(slot, RenderMode))
        throw Error("FreeType can't render " + name + " (error " + std::to_string(error) + ")");
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.rows > 0)
        throw Error("FreeType gave a glyph bitmap that is not 8-bit grey");
    return slot;
}

struct Layout
{
    FT_UInt PixelSize = 0;
    std::int32_t Baseline = 0; // rows from the top of the box
};

// The largest size at which every glyph of the set fits the box height, centred on the
// extremes of the set so that all glyphs share one baseline.
Layout ChooseLayout(FT_Face face, const std::vector<char32_t>& characters)
{
    for (FT_UInt size = GlyphHeight; size > 4; --size) {
        if (FT_Set_Pixel_Sizes(face, 0, size))
            throw Error("The font can't be scaled to " + std::to_string(size) + " pixels");
        std::int32_t above = 0;
        std::int32_t below = 0;
        for (const char32_t character : characters) {
            const FT_GlyphSlot slot = RenderCharacter(face, character);
            if (slot->bitmap.rows == 0)
                continue;
            above = std::max(above, slot->bitmap_top);
            below
                = std::max(below, static_cast<std::int32_t>(slot->bitmap.rows) - slot->bitmap_top);
        }
        const std::int32_t spare = GlyphHeight - 2 * VerticalMargin - (above + below);
        if (spare >= 0)
            return { size, VerticalMargin + spare / 2 + above };
    }
    throw Error("The font's glyphs don't fit " + std::to_string(GlyphHeight) + " pixels");
}

struct Colour
{
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};

// The ink runs from top in the first row of the box to bottom in its last.
struct Palette
{
    Colour Paper;
    Colour Top;
    Colour Bottom;
};

// A soft warm gradient, ivory at the top to pale amber at the bottom, on black.
constexpr Palette LightPalette { { 0, 0, 0 }, { 255, 248, 232 }, { 246, 192, 118 } };
// A blue-black writing ink on white paper.
constexpr Palette InkPalette { { 255, 255, 255 }, { 22, 30, 58 }, { 22, 30, 58 } };

Pixel PixelOf(const Colour& colour)
{
    return OpaquePixel(static_cast<std::uint8_t>(colour.Red),
        static_cast<std::uint8_t>(colour.Green), static_cast<std::uint8_t>(colour.Blue));
}

Pixel InkAt(const Palette& palette, std::int32_t row, std::uint8_t coverage)
{
    const auto blend = [&](int paper, int top, int bottom) {
        const int ink = top + (bottom - top) * row / (GlyphHeight - 1);
        return (paper * (255 - coverage) + ink * coverage + 127) / 255;
    };
    return PixelOf({ blend(palette.Paper.Red, palette.Top.Red, palette.Bottom.Red),
        blend(palette.Paper.Green, palette.Top.Green, palette.Bottom.Green),
        blend(palette.Paper.Blue, palette.Top.Blue, palette.Bottom.Blue) });
}

// A picture and where it stands on the line, in whole pixels.
struct Glyph
{
    Bitmap Picture;
    std::int32_t XOffset = 0; // from the pen to the picture's column 0
    std::int32_t XAdvance = 0; // the font's advance, below the width where a lean overhangs
};

Glyph MakeGlyph(FT_Face face, char32_t character, const Layout& layout, const Palette& palette,
    const Shape& shape = {})
{
    const FT_GlyphSlot slot = RenderCharacter(face, character, shape);
    const FT_Pos advance
        = FT_MulFix(slot->advance.x, shape.WidthScale) + std::max<FT_Pos>(shape.Weight, 0);
    const FT_Bitmap& ink = slot->bitmap;
    const auto inkWidth = static_cast<std::int32_t>(ink.width);
    const auto xAdvance = static_cast<std::int32_t>((advance + 32) >> 6);
    std::int32_t width = xAdvance;
    // A lean cut off at the edge of the box reads as a broken letter, so a variant's box holds
    // all its ink. Plain glyphs keep the font's advance, with which the light set was made.
    if (shape != Shape {})
        width = std::max(width, inkWidth);
    Bitmap glyph(std::max(width, 1), GlyphHeight, PixelOf(palette.Paper));

    // A side bearing that pokes out of the advance would be cut off, so nudge the ink
    // inside the box when it is narrow enough to fit.
    std::int32_t left = slot->bitmap_left;
    if (inkWidth <= glyph.Width())
        left = std::clamp(left, 0, glyph.Width() - inkWidth);
    const std::int32_t top = layout.Baseline - slot->bitmap_top;
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(ink.rows); ++y) {
        const std::int32_t row = top + y;
        if (row < 0 || row >= GlyphHeight)
            continue;
        const unsigned char* source = ink.buffer + static_cast<std::ptrdiff_t>(y) * ink.pitch;
        for (std::int32_t x = 0; x < inkWidth; ++x) {
            const std::int32_t column = left + x;
            if (column >= 0 && column < glyph.Width() && source[x] != 0)
                glyph.Set(column, row, InkAt(palette, row, source[x]));
        }
    }
    return { std::move(glyph), slot->bitmap_left - left, xAdvance };
}

// 26.6 to whole pixels, halves away from zero, so that tightening and loosening by the same
// amount round alike.
std::int32_t RoundToPixels(FT_Pos value)
{
    const FT_Pos magnitude = (std::abs(value) + 32) >> 6;
    return static_cast<std::int32_t>(value < 0 ? -magnitude : magnitude);
}

// The pairs of the set that the font's kern table moves by half a pixel or more at the size the
// face is set to: the pictures stand on whole pixels, so less moves nothing.
std::vector<KerningPair> FindKerning(FT_Face face, const std::vector<char32_t>& characters)
{
    std::vector<KerningPair> pairs;
    for (const char32_t first : characters) {
        const FT_UInt left = FT_Get_Char_Index(face, first);
        for (const char32_t second : characters) {
            const FT_UInt right = FT_Get_Char_Index(face, second);
            // A blank the font lacks is drawn empty and kerns with nothing.
            if (left == 0 || right == 0)
                continue;
            FT_Vector delta {};
            if (FT_Get_Kerning(face, left, right, FT_KERNING_UNFITTED, &delta))
                throw Error("FreeType can't read the font's kerning");
            if (const std::int32_t amount = RoundToPixels(delta.x); amount != 0)
                pairs.push_back({ first, second, amount });
        }
    }
    return pairs;
}

// The text of metrics.fnt, with the font's name and pixel size in its info line.
std::string FontFileText(FT_Face face, const Layout& layout, const GlyphMetrics& metrics)
{
    const std::string_view family = face->family_name ? face->family_name : "";
    if (family.empty() || family.find('"') != std::string_view::npos)
        throw Error("The font's family name can't be written into metrics.fnt");
    std::ostringstream text;
    text << "info face=\"" << family << "\" size=" << layout.PixelSize << " unicode=1\n"
         << "common lineHeight=" << metrics.LineHeight() << " base=" << metrics.Base() << "\n"
         << "chars count=" << metrics.Characters().size() << "\n";
    for (const CharacterMetrics& line : metrics.Characters()) {
        text << "char id=" << static_cast<std::uint32_t>(line.CodePoint)
             << " xoffset=" << line.Placement.XOffset << " yoffset=" << line.Placement.YOffset
             << " xadvance=" << line.Placement.XAdvance;
        if (line.Variant != 1)
            text << " variant=" << line.Variant;
        text << "\n";
    }
    text << "kernings count=" << metrics.Pairs().size() << "\n";
    for (const KerningPair& line : metrics.Pairs())
        text << "kerning first=" << static_cast<std::uint32_t>(line.First)
             << " second=" << static_cast<std::uint32_t>(line.Second) << " amount=" << line.Amount
             << "\n";
    return text.str();
}

enum class GlyphSet
{
    Light,
    Ink
};

int Run(GlyphSet set, const std::string& fontPath, const std::filesystem::path& outputDir)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary))
        throw Error("FreeType can't start");
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), fontPath.c_str(), 0, &rawFace))
        throw Error(CannotOpenFileMessage(fontPath));
    const FaceHandle face(rawFace);

    std::vector<GlyphEntry> entries;
    std::vector<char32_t> characters;
    for (const GlyphEntry& entry : RequiredGlyphs) {
        const char32_t character = DecodeSingleCharacter(entry.Character);
        if (FT_Get_Char_Index(face.get(), character) == 0 && character != U' ')
            throw Error("The font has no glyph for \"" + std::string(entry.Character) + "\"");
        entries.push_back(entry);
        characters.push_back(character);
    }
    for (const GlyphEntry& entry : OptionalGlyphs) {
        const char32_t character = DecodeSingleCharacter(entry.Character);
        if (FT_Get_Char_Index(face.get(), character) == 0) {
            std::cerr << "skipped \"" << entry.Character << "\": not in the font\n";
            continue;
        }
        entries.push_back(entry);
        characters.push_back(character);
    }

    // Variants share the layout of the plain glyphs, so that a line of mixed forms keeps one
    // baseline and the set one size whatever is varied.
    const Layout layout = ChooseLayout(face.get(), characters);
    const Palette& palette = set == GlyphSet::Ink ? InkPalette : LightPalette;
    std::filesystem::create_directories(outputDir);
    std::size_t variants = 0;
    std::vector<CharacterMetrics> chars;
    // Variant 1 is the plain glyph, NAME.bmp. Each picture is a whole line high with the
    // baseline baked in, so every yoffset is 0.
    const auto save = [&](std::size_t i, std::size_t variant, const Glyph& glyph) {
        const std::string number = variant == 1 ? "" : "." + std::to_string(variant);
        SaveImageFile((outputDir / (std::string(entries[i].FileName) + number + ".bmp")).string(),
            glyph.Picture);
        chars.push_back({ characters[i], variant, { glyph.XOffset, 0, glyph.XAdvance } });
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        save(i, 1, MakeGlyph(face.get(), characters[i], layout, palette));
        if (set != GlyphSet::Ink
            || std::ranges::find(VariedCharacters, entries[i].Character)
                == std::end(VariedCharacters))
            continue;
        for (std::size_t v = 0; v < std::size(VariantShapes); ++v, ++variants)
            save(i, v + 2, MakeGlyph(face.get(), characters[i], layout, palette, VariantShapes[v]));
    }
    // Last, so that a metrics.fnt beside the pictures never describes pictures that weren't
    // written. ChooseLayout left the face at the set's size, where the kerning is scaled.
    // Lines a picture's height apart, where opaque boxes never overlap.
    const GlyphMetrics metrics(
        GlyphHeight, layout.Baseline, std::move(chars), FindKerning(face.get(), characters));
    SaveTextFile((outputDir / "metrics.fnt").string(), FontFileText(face.get(), layout, metrics));
    std::cout << entries.size() << " glyphs and " << variants << " variants, " << GlyphHeight
              << " pixels high, font size " << layout.PixelSize << " px, baseline at row "
              << layout.Baseline << ", " << metrics.Pairs().size() << " kerning pairs, in "
              << outputDir.string() << "\n";
    return 0;
}

} // namespace

} // namespace tessograph

int main(int argc, char** argv)
{
    const bool ink = argc == 4 && std::string_view(argv[1]) == "--ink";
    if (argc != 3 && !ink) {
        std::cerr << "usage: make-sample-glyphs [--ink] FONT_FILE OUTPUT_DIR\n";
        return 2;
    }
    try {
        return tessograph::Run(ink ? tessograph::GlyphSet::Ink : tessograph::GlyphSet::Light,
            argv[argc - 2], argv[argc - 1]);
    } catch (const std::exception& error) {
        std::cerr << "make-sample-glyphs: " << error.what() << "\n";
        return 1;
    }
}

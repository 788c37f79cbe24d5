// Renders the sample glyph set in letters/ from a font. To rerun it, from the repository top:
//   cmake -S . -B build-tools -DTESSOGRAPH_TOOLS=ON
//   cmake --build build-tools --target make-sample-glyphs
//   build-tools/bin/make-sample-glyphs /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf letters

#include "Bitmap.h"
#include "Bmp.h"
#include "Error.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <ft2build.h>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include FT_FREETYPE_H

namespace tessograph {

namespace {

constexpr std::int32_t GlyphHeight = 32;
// Keeps the tallest marks (Й, Ё, brackets) off the very edge of the box.
constexpr std::int32_t VerticalMargin = 1;

struct GlyphEntry
{
    std::string_view character; // UTF-8, exactly one character
    std::string_view fileName; // UTF-8, without ".bmp"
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

// Light hinting snaps only vertically, so proportional shapes and advances stay true.
constexpr FT_Int32 LoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

FT_GlyphSlot RenderCharacter(FT_Face face, char32_t character)
{
    if (const FT_Error error = FT_Load_Char(face, character, LoadFlags))
        throw Error("FreeType can't render U+" + std::to_string(static_cast<unsigned>(character))
            + " (error " + std::to_string(error) + ")");
    if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && face->glyph->bitmap.rows > 0)
        throw Error("FreeType gave a glyph bitmap that is not 8-bit grey");
    return face->glyph;
}

struct Layout
{
    FT_UInt pixelSize = 0;
    std::int32_t baseline = 0; // rows from the top of the box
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

Pixel InkAt(std::int32_t row, std::uint8_t coverage)
{
    // A soft warm gradient, ivory at the top to pale amber at the bottom.
    constexpr int top[3] = { 255, 248, 232 };
    constexpr int bottom[3] = { 246, 192, 118 };
    std::uint8_t channel[3];
    for (int i = 0; i < 3; ++i) {
        const int ink = top[i] + (bottom[i] - top[i]) * row / (GlyphHeight - 1);
        // Over a black background blending by coverage is a plain scale.
        channel[i] = static_cast<std::uint8_t>((ink * coverage + 127) / 255);
    }
    return OpaquePixel(channel[0], channel[1], channel[2]);
}

Bitmap MakeGlyph(FT_Face face, char32_t character, const Layout& layout)
{
    const FT_GlyphSlot slot = RenderCharacter(face, character);
    const std::int32_t width = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
    Bitmap glyph(std::max(width, 1), GlyphHeight);
    glyph.Fill(OpaquePixel(0, 0, 0));

    const FT_Bitmap& ink = slot->bitmap;
    const auto inkWidth = static_cast<std::int32_t>(ink.width);
    // A side bearing that pokes out of the advance would be cut off, so nudge the ink
    // inside the box when it is narrow enough to fit.
    std::int32_t left = slot->bitmap_left;
    if (inkWidth <= glyph.Width())
        left = std::clamp(left, 0, glyph.Width() - inkWidth);
    const std::int32_t top = layout.baseline - slot->bitmap_top;
    for (std::int32_t y = 0; y < static_cast<std::int32_t>(ink.rows); ++y) {
        const std::int32_t row = top + y;
        if (row < 0 || row >= GlyphHeight)
            continue;
        const unsigned char* source = ink.buffer + static_cast<std::ptrdiff_t>(y) * ink.pitch;
        for (std::int32_t x = 0; x < inkWidth; ++x) {
            const std::int32_t column = left + x;
            if (column >= 0 && column < glyph.Width() && source[x] != 0)
                glyph.Set(column, row, InkAt(row, source[x]));
        }
    }
    return glyph;
}

int Run(const std::string& fontPath, const std::filesystem::path& outputDir)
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
        const char32_t character = DecodeSingleCharacter(entry.character);
        if (FT_Get_Char_Index(face.get(), character) == 0 && character != U' ')
            throw Error("The font has no glyph for \"" + std::string(entry.character) + "\"");
        entries.push_back(entry);
        characters.push_back(character);
    }
    for (const GlyphEntry& entry : OptionalGlyphs) {
        const char32_t character = DecodeSingleCharacter(entry.character);
        if (FT_Get_Char_Index(face.get(), character) == 0) {
            std::cerr << "skipped \"" << entry.character << "\": not in the font\n";
            continue;
        }
        entries.push_back(entry);
        characters.push_back(character);
    }

    const Layout layout = ChooseLayout(face.get(), characters);
    std::filesystem::create_directories(outputDir);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Bitmap glyph = MakeGlyph(face.get(), characters[i], layout);
        SaveImageFile((outputDir / (std::string(entries[i].fileName) + ".bmp")).string(), glyph);
    }
    std::cout << entries.size() << " glyphs, " << GlyphHeight << " pixels high, font size "
              << layout.pixelSize << " px, baseline at row " << layout.baseline << ", in "
              << outputDir.string() << "\n";
    return 0;
}

} // namespace

} // namespace tessograph

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make-sample-glyphs FONT_FILE OUTPUT_DIR\n";
        return 2;
    }
    try {
        return tessograph::Run(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "make-sample-glyphs: " << error.what() << "\n";
        return 1;
    }
}

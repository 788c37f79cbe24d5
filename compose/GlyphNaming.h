#pragma once

#include "TSymbolTable.h"

#include <string>
#include <string_view>

namespace tessograph {

// The glyph name of one Windows-1251 character: "s_" before small letters, then the
// symbol table, then the words for the nine characters a file name can't hold.
std::string GlyphNameFor(unsigned char character, const TSymbolTable& table);

// Applies slots 1 to 15 in order; each match renames and the walk always goes on.
std::string SubstituteSymbol(std::string name, const TSymbolTable& table);

// The end of the glyph files' names that the window reads.
constexpr std::string_view BmpGlyphExtension = ".bmp";

// folder + "/" + name + extension (".bmp" for the window's glyphs), nothing trimmed or
// converted.
std::string GlyphPathFor(
    const std::string& folder, const std::string& name, std::string_view extension);

} // namespace tessograph

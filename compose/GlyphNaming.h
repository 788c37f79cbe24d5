#pragma once

#include "TSymbolTable.h"

#include <string>

namespace tessograph {

// The glyph name of one Windows-1251 character: "s_" before small letters, then the
// symbol table, then the words for the nine characters a file name can't hold.
std::string GlyphNameFor(unsigned char character, const TSymbolTable& table);

// Applies slots 1 to 15 in order; each match renames and the walk always goes on.
std::string SubstituteSymbol(std::string name, const TSymbolTable& table);

// folder + "/" + name + ".bmp", nothing trimmed or converted.
std::string GlyphPathFor(const std::string& folder, const std::string& name);

} // namespace tessograph

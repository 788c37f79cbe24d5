#pragma once

#include "TSymbolTable.h"

#include <string>

namespace tessograph {

// Writes the 30 texts under "symbol1" to "symbol15" in section "Symbols" and "kartinka1" to
// "kartinka15" in section "Images", updating an existing file in place (its other lines stay,
// and a key line already there keeps all but its value) or creating it. A text that reading
// would trim or unquote is written inside double quotation marks, so that loading gives every
// text back. The file is replaced in one piece, so a failed save leaves it as it was. Throws
// "Unable to write to <path>".
void SaveSymbolTableFile(const std::string& path, const TSymbolTable& table);

// Reads the same 30 keys; a missing section or key gives an empty text. Throws
// "Cannot open file <path>" for a file it can't read, so the caller keeps its table.
TSymbolTable LoadSymbolTableFile(const std::string& path);

// The keys of slot number's symbol and image name, "symbol1" and "kartinka1" to "symbol15" and
// "kartinka15", for a message about a value.
std::string SymbolKey(int number);
std::string ImageKey(int number);

} // namespace tessograph

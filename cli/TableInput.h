#pragma once

#include "Notices.h"
#include "TSymbolTable.h"
#include "TextEncoding.h"

#include <optional>
#include <string>

namespace tessograph {

// The -t table, loaded as the window's Load table loads it. In UTF-8, every value is converted
// to Windows-1251; one that is no UTF-8, or holds a character that the code page lacks, or a
// NUL, is an error naming the file and its key, since such a slot could neither match a
// character nor name a glyph file. Without an encoding, a table whose values look like UTF-8 is
// warned about and read as Windows-1251 all the same.
TSymbolTable ReadComposeTable(
    const std::string& path, std::optional<TextEncoding> encoding, const Notices& notices);

} // namespace tessograph

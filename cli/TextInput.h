#pragma once

#include "ForeignCharacters.h"
#include "Notices.h"
#include "TextEncoding.h"

#include <optional>
#include <string>
#include <vector>

namespace tessograph {

// A text read for composing, in Windows-1251.
struct TextToCompose
{
    std::string Text;
    // From UTF-8: the characters that Windows-1251 lacks, each a ForeignStandIn in Text.
    std::vector<ForeignCharacter> Foreign;
};

// The text to compose, read as the window's Open text reads a file (line breaks made CR LF,
// cut at the first NUL), but from anything that can be read to its end: a regular file, a
// FIFO, a socket, a terminal, a process substitution, or standard input for "" and "-". A
// person typing the text at a terminal is told how to end it, and anyone that the text was cut
// at a NUL. In UTF-8, the text is converted; bytes that are no UTF-8 are an error naming their
// offset. Without an encoding, a text that looks like UTF-8 or UTF-16 is warned about and
// read as Windows-1251 all the same.
TextToCompose ReadComposeText(
    const std::string& path, std::optional<TextEncoding> encoding, const Notices& notices);

} // namespace tessograph

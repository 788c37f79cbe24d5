#pragma once

#include "Notices.h"

#include <string>

namespace tessograph {

// The text to compose, read as the window's Open text reads a file (line breaks made CR LF,
// cut at the first NUL), but from anything that can be read to its end: a regular file, a
// FIFO, a socket, a terminal, a process substitution, or standard input for "" and "-". A
// person typing the text at a terminal is told how to end it.
std::string ReadComposeText(const std::string& path, const Notices& notices);

} // namespace tessograph

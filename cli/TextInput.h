#pragma once

#include <string>

namespace tessograph {

// The text to compose, read as the window's Open text reads a file (line breaks made CR LF,
// cut at the first NUL), but from anything that can be read to its end: a regular file, a
// FIFO, a socket, a terminal, a process substitution, or standard input for "" and "-".
std::string ReadComposeText(const std::string& path);

} // namespace tessograph

#pragma once

namespace tessograph {

// How the text and the symbol table are written; inside the program they are Windows-1251.
enum class TextEncoding
{
    Windows1251,
    Utf8
};

} // namespace tessograph

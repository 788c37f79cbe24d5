#pragma once

#include "Bitmap.h"
#include "ComposeText.h"
#include "TSymbolTable.h"

#include <string>

namespace tessograph {

// What the window keeps for the whole run; every start begins from these values.
struct AppState
{
    // A path as the file system spells it, not Windows-1251.
    std::string GlyphFolder;
    Pixel BackgroundColor = OpaquePixel(0, 0, 0);
    // Qualified, or the member's name would change what "Pen" means inside the struct.
    tessograph::Pen Pen;
    // The frame that the next tick of the icon animation shows.
    int IconFrame = 0;
    TSymbolTable SymbolTable;
};

} // namespace tessograph

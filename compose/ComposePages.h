#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tessograph {

class GlyphLibrary;

// Takes each page once it is complete. It may keep the picture, swapping in another of its size
// whose content is of no meaning: what page holds when this returns is filled with the
// background and the paper for the next page.
using PageDone = std::function<void(Bitmap& page)>;

// Composes a text as ComposeText does, on as many pages of the settings' size as its layout
// makes, all drawn into one picture: pageDone gets each page in turn, the last one included.
void ComposePages(const std::string& text, const ComposeSettings& settings, GlyphLibrary& library,
    const PageDone& pageDone, const Bitmap& paper = Bitmap());

// How many pages ComposePages hands over, found by the same walk without drawing, with its
// errors; the glyphs are read as ComposePages keeps them, so that it reads none again.
std::int64_t CountPages(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library);

} // namespace tessograph

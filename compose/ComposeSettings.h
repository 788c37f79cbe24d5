#pragma once

#include "Bitmap.h"
#include "GlyphMetrics.h"
#include "InkSettings.h"
#include "LayoutSettings.h"
#include "LookSettings.h"
#include "PaperSettings.h"
#include "TSymbolTable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessograph {

// What one composition is asked to do. Each front end fills it in one place: the window from
// its fields and state, tessograph-compose from its options.
struct ComposeSettings
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Parsed at every line break, as the window reads its field then.
    std::string LineHeightText;
    Pixel Background = OpaquePixel(0, 0, 0);
    std::string GlyphFolder;
    TSymbolTable Table;
    // The window leaves it as it is, so that its pictures stay as they are.
    LayoutSettings Layout {};
    // Left alone by the window too.
    LookSettings Look {};
    // As for the layout: the window's glyphs are a plain copy on the background.
    InkSettings Ink {};
    PaperSettings Paper {};
    // None: each glyph hangs from the pen at the line's top and moves it by its width, as the
    // window, which never reads metrics, places it.
    std::optional<GlyphMetrics> Metrics {};

    // The line height's text parsed, or an Error about the line height.
    std::int32_t LineHeight() const;

    // A picture of the settings' size filled with the background, or an Error about the
    // picture's size where it can't be made.
    Bitmap BlankPicture() const;

    bool operator==(const ComposeSettings&) const = default;
};

} // namespace tessograph

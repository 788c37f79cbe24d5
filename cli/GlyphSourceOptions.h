#pragma once

#include "OptionRow.h"
#include "PictureFormat.h"

#include <optional>
#include <string>

namespace tessograph {

// Where the glyphs come from and the table that renames them.
struct GlyphSourceOptions
{
    // None: the default folder, looked for when it is needed.
    std::optional<std::string> Folder;
    // None for the empty table.
    std::optional<std::string> TablePath;
    // What the glyph files are: NAME.bmp or NAME.png.
    PictureFormat FileFormat = PictureFormat::Bmp;

    bool operator==(const GlyphSourceOptions&) const = default;
};

// -g, -t and --glyph-ext.
OptionGroup GlyphSourceGroup(GlyphSourceOptions& glyphs);

} // namespace tessograph

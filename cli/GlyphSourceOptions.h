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
    // Glyphs placed by metrics, asked for and never implied.
    bool Metrics = false;
    // None: metrics.fnt in the glyph folder.
    std::optional<std::string> MetricsFile;

    bool operator==(const GlyphSourceOptions&) const = default;
};

// The file the metrics are read from, for a glyph folder.
std::string MetricsPath(const GlyphSourceOptions& glyphs, const std::string& folder);

// -g, -t, --glyph-ext, --metrics and --metrics-file.
OptionGroup GlyphSourceGroup(GlyphSourceOptions& glyphs);

} // namespace tessograph

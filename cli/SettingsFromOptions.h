#pragma once

#include "ComposeOptions.h"
#include "ComposeSettings.h"
#include "GlyphLibrary.h"

namespace tessograph {

// Everything but the picture's size, which the numbers or a measurement give later, and the
// paper's picture. The table is loaded as the window's Load table loads it, before the text is
// read, as Load table comes before Convert.
ComposeSettings SettingsFor(const ComposeOptions& options);

GlyphFileType GlyphFilesFor(const ComposeOptions& options);

} // namespace tessograph

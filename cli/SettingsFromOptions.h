#pragma once

#include "ComposeOptions.h"
#include "ComposeSettings.h"
#include "GlyphLibrary.h"
#include "Notices.h"

namespace tessograph {

// Everything but the picture's size, which the numbers or a measurement give later, and the
// paper's picture. The table is loaded as the window's Load table loads it, before the text is
// read, as Load table comes before Convert; what it tells of the table goes to notices.
ComposeSettings SettingsFor(const ComposeOptions& options, const Notices& notices);

GlyphFileType GlyphFilesFor(const ComposeOptions& options);

} // namespace tessograph

#pragma once

#include "GlyphSourceOptions.h"
#include "LayoutSettings.h"
#include "LookSettings.h"
#include "OptionRow.h"
#include "OutputOptions.h"
#include "PaperOptions.h"
#include "SizeOptions.h"
#include "TextOptions.h"
#include "ThreadOptions.h"

#include <span>
#include <string>
#include <vector>

namespace tessograph {

// What one run of tessograph-compose is asked to do.
struct ComposeOptions
{
    // With Layout.Pages, Output.Path is a pattern for the page files' names.
    OutputOptions Output;
    GlyphSourceOptions Glyphs;
    TextOptions Text;
    SizeOptions Size;
    LayoutSettings Layout;
    LookSettings Look;
    PaperOptions Paper;
    ThreadOptions Work;
    // Empty or "-" for standard input.
    std::string TextPath;
    // Reports the characters without a readable glyph instead of composing.
    bool Check = false;
    // With Check: the summary line alone.
    bool Quiet = false;
    bool ShowHelp = false;
    bool ShowVersion = false;

    bool operator==(const ComposeOptions&) const = default;
};

// The rows of tessograph-compose, setting what they ask in options.
std::vector<OptionGroup> ComposeOptionGroups(ComposeOptions& options);

// The arguments after the program name. Throws UsageError.
ComposeOptions ParseComposeOptions(std::span<const std::string> arguments);

// One line, for the end of a usage error's report.
std::string ComposeUsageLine();

std::string ComposeHelpText();

} // namespace tessograph

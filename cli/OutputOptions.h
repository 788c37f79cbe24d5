#pragma once

#include "OptionRow.h"
#include "PictureFormat.h"

#include <optional>
#include <string>

namespace tessograph {

struct OutputOptions
{
    // "-" for standard output.
    std::string Path;
    // None: from the output's name.
    std::optional<PictureFormat> Format;

    bool operator==(const OutputOptions&) const = default;
};

// -o and --format.
OptionGroup OutputGroup(OutputOptions& output);

} // namespace tessograph

#pragma once

#include "OptionRow.h"
#include "TextEncoding.h"

#include <optional>

namespace tessograph {

// How the text and the table are read.
struct TextOptions
{
    // None: Windows-1251, with a warning where the bytes look like another encoding.
    std::optional<TextEncoding> Encoding;

    bool operator==(const TextOptions&) const = default;
};

// --encoding.
OptionGroup TextGroup(TextOptions& text);

} // namespace tessograph

#pragma once

#include "CommandLine.h"
#include "OptionRow.h"
#include "PageSize.h"

#include <optional>
#include <string>

namespace tessograph {

// The print resolution of a PDF page, or of a --page, when none is asked for.
constexpr int DefaultDotsPerInch = 300;

// The window's line height field as it starts.
inline constexpr const char* DefaultLineHeightText = "14";

// The picture's size and line height. The number fields stay texts: they are parsed as the
// window parses its fields, the line height only where the text needs it.
struct SizeOptions
{
    std::string WidthText = "256";
    std::string HeightText = "256";
    // None: 14, or the metrics' line height.
    std::optional<std::string> LineHeightText;
    // Sizes the picture to what the text draws; the width and height texts go unused, but for
    // the width when lines wrap.
    bool Fit = false;
    // None: BMP and PNG files carry no print resolution of their own, PDF pages get the default.
    std::optional<int> DotsPerInch;
    // Gives the width and height texts, at the print resolution.
    std::optional<Sheet> PaperSheet;
    bool Landscape = false;

    bool operator==(const SizeOptions&) const = default;
};

// -W, -H, -l, --fit, --dpi, --page and --landscape; the defaults shown are size's.
OptionGroup SizeGroup(SizeOptions& size);

// What gave the picture's size, for an error about it: the measurement, the paper and its
// resolution, or the width and height.
Setting SizeSetting(const SizeOptions& size);

// Once the command line is read: the width and height of a --page, or a UsageError where the
// size options given don't go together.
void FinishSize(SizeOptions& size, const GivenOptions& given);

} // namespace tessograph

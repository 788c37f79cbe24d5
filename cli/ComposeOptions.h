#pragma once

#include "Bitmap.h"
#include "LayoutSettings.h"
#include "LookSettings.h"
#include "PageSize.h"
#include "PaperSettings.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace tessograph {

// What one run of tessograph-compose is asked to do. The number fields stay texts: they are
// parsed as the window parses its fields, the line height only where the text needs it.
enum class PictureFormat
{
    Bmp,
    Png,
    // Every page into one document.
    Pdf
};

// The print resolution of a PDF page when none is asked for.
constexpr int DefaultDotsPerInch = 300;

struct ComposeOptions
{
    // A command line that asks for nothing runnable; main answers it with exit code 2.
    class UsageError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // "-" for standard output.
    std::string OutputPath;
    // None: from the output's name.
    std::optional<PictureFormat> Format;
    // None: the default folder, looked for when it is needed.
    std::optional<std::string> GlyphFolder;
    std::string WidthText = "256";
    std::string HeightText = "256";
    std::string LineHeightText = "14";
    Pixel Background = OpaquePixel(0, 0, 0);
    // None for the empty table.
    std::optional<std::string> TablePath;
    // Empty or "-" for standard input.
    std::string TextPath;
    // Reports the characters without a readable glyph instead of composing.
    bool Check = false;
    // With Check: the summary line alone.
    bool Quiet = false;
    // Sizes the picture to what the text draws; the width and height texts go unused, but
    // for the width with Wrap.
    bool Fit = false;
    // With Pages, OutputPath is a pattern for the page files' names.
    LayoutSettings Layout;
    // None: BMP and PNG files carry no print resolution of their own, PDF pages get the
    // default.
    std::optional<int> DotsPerInch;
    // Gives the width and height texts, at the print resolution.
    std::optional<Sheet> PaperSheet;
    bool Landscape = false;
    LookSettings Look;
    // All but the paper's picture, which is read from PaperPath.
    PaperSettings Paper;
    std::optional<std::string> PaperPath;
    // A PNG whose pixels are as opaque as the glyphs cover them, over nothing.
    bool Transparent = false;
    // What the glyph files are: NAME.bmp or NAME.png.
    PictureFormat GlyphFormat = PictureFormat::Bmp;
    bool ShowHelp = false;
    bool ShowVersion = false;

    bool operator==(const ComposeOptions&) const = default;
};

// The arguments after the program name. Throws ComposeOptions::UsageError.
ComposeOptions ParseComposeOptions(std::span<const std::string> arguments);

// One line, for the end of a usage error's report.
std::string ComposeUsageLine();

std::string ComposeHelpText();

} // namespace tessograph

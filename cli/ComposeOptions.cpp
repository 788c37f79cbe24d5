#include "ComposeOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace tessograph {

namespace {

enum class Option
{
    Output,
    Format,
    Glyphs,
    Width,
    Height,
    LineHeight,
    Background,
    Table,
    Check,
    Quiet,
    Fit,
    Help,
    Version
};

struct OptionName
{
    Option option;
    char shortName;
    std::string_view longName;
    bool takesValue;
};

constexpr std::array<OptionName, 13> OptionNames { {
    { Option::Output, 'o', "output", true },
    { Option::Format, '\0', "format", true },
    { Option::Glyphs, 'g', "glyphs", true },
    { Option::Width, 'W', "width", true },
    { Option::Height, 'H', "height", true },
    { Option::LineHeight, 'l', "line-height", true },
    { Option::Background, 'b', "background", true },
    { Option::Table, 't', "table", true },
    { Option::Check, '\0', "check", false },
    { Option::Quiet, '\0', "quiet", false },
    { Option::Fit, '\0', "fit", false },
    { Option::Help, 'h', "help", false },
    { Option::Version, '\0', "version", false },
} };

const OptionName* FindOption(std::string_view argument)
{
    const auto found = std::find_if(OptionNames.begin(), OptionNames.end(), [&](const auto& name) {
        return argument.starts_with("--") ? argument.substr(2) == name.longName
                                          : name.shortName != '\0' && argument[1] == name.shortName;
    });
    return found == OptionNames.end() ? nullptr : &*found;
}

Pixel ParseColour(const std::string& text)
{
    std::string_view digits = text;
    if (digits.starts_with('#'))
        digits.remove_prefix(1);
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, failure] = std::from_chars(digits.data(), end, value, 16);
    const bool valid = digits.size() == 6 && failure == std::errc() && stop == end;
    if (!valid)
        throw ComposeOptions::UsageError(
            "'" + text + "' is no colour: give #RRGGBB or RRGGBB in hexadecimal");
    return OpaquePixel(static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
}

PictureFormat ParseFormat(const std::string& text)
{
    if (text == "bmp")
        return PictureFormat::Bmp;
    if (text == "png")
        return PictureFormat::Png;
    throw ComposeOptions::UsageError("'" + text + "' is no format: give bmp or png");
}

void Apply(ComposeOptions& options, Option option, const std::string& value)
{
    switch (option) {
    case Option::Output:
        options.OutputPath = value;
        break;
    case Option::Format:
        options.Format = ParseFormat(value);
        break;
    case Option::Glyphs:
        options.GlyphFolder = value;
        break;
    case Option::Width:
        options.WidthText = value;
        break;
    case Option::Height:
        options.HeightText = value;
        break;
    case Option::LineHeight:
        options.LineHeightText = value;
        break;
    case Option::Background:
        options.Background = ParseColour(value);
        break;
    case Option::Table:
        options.TablePath = value;
        break;
    case Option::Check:
        options.Check = true;
        break;
    case Option::Quiet:
        options.Quiet = true;
        break;
    case Option::Fit:
        options.Fit = true;
        break;
    case Option::Help:
        options.ShowHelp = true;
        break;
    case Option::Version:
        options.ShowVersion = true;
        break;
    }
}

} // namespace

ComposeOptions ParseComposeOptions(std::span<const std::string> arguments)
{
    ComposeOptions options;
    bool haveTextPath = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            if (haveTextPath)
                throw ComposeOptions::UsageError("more than one text file given: '"
                    + options.TextPath + "' and '" + argument + "'");
            options.TextPath = argument;
            haveTextPath = true;
            continue;
        }

        // "--name=value" and "-Xvalue" carry their value; otherwise it is the next argument.
        const bool isLong = argument.starts_with("--");
        const std::size_t nameEnd = isLong ? std::min(argument.find('='), argument.size()) : 2;
        const std::string shownName = argument.substr(0, nameEnd);
        const OptionName* name = FindOption(shownName);
        if (name == nullptr)
            throw ComposeOptions::UsageError("unknown option '" + shownName + "'");
        std::optional<std::string> value;
        if (nameEnd < argument.size())
            value = argument.substr(isLong ? nameEnd + 1 : nameEnd);
        if (!name->takesValue && value)
            throw ComposeOptions::UsageError("option '" + shownName + "' takes no value");
        if (name->takesValue && !value) {
            if (i + 1 == arguments.size())
                throw ComposeOptions::UsageError("option '" + shownName + "' needs a value");
            value = arguments[++i];
        }
        Apply(options, name->option, value.value_or(std::string()));
    }
    if (options.ShowHelp || options.ShowVersion)
        return options;
    if (options.Quiet && !options.Check)
        throw ComposeOptions::UsageError("--quiet goes with --check only");
    if (options.Check && options.Fit)
        throw ComposeOptions::UsageError("--check composes nothing, so --fit can't go with it");
    if (!options.Check && options.OutputPath.empty())
        throw ComposeOptions::UsageError("no output file given (-o FILE)");
    return options;
}

std::string ComposeUsageLine()
{
    return "Usage: tessograph-compose [OPTIONS] -o FILE [TEXT_FILE], or --check [OPTIONS] "
           "[TEXT_FILE]; --help lists the options";
}

std::string ComposeHelpText()
{
    return R"(Usage: tessograph-compose [OPTIONS] -o FILE [TEXT_FILE]
       tessograph-compose --check [--quiet] [OPTIONS] [TEXT_FILE]
Draws a text as a picture made of glyph BMP files, one file per character.

  -o, --output FILE         where the picture goes (required); "-": standard output
      --format bmp|png      the picture's format; wins over FILE's name
                            default: PNG for a name ending in .png (any letter
                            case), else BMP (also for "-")
  -g, --glyphs DIR          glyph folder   default: letters in the current folder
                            when it is one, else letters beside this program,
                            else the installed set ../lib/tessograph/letters
  -W, --width TEXT          image width in pixels             default: 256
  -H, --height TEXT         image height in pixels            default: 256
  -l, --line-height TEXT    line height in pixels             default: 14
  -b, --background COLOUR   #RRGGBB or RRGGBB (hex)           default: #000000
  -t, --table FILE          a .tblsmbl symbol table to apply  default: empty table
      --fit                 make the picture just large enough for what the text
                            draws; -W and -H are not used
      --check               write no picture; list the characters that have no
                            readable glyph (-o, -W, -H and -l are not used)
      --quiet               with --check: print the summary line only
  -h, --help                show this help and exit
      --version             show the version and exit
  TEXT_FILE                 the text (Windows-1251): a file, a FIFO or a pipe such
                            as <(command); "-" or absent: standard input

Numbers are decimal with an optional sign, or hexadecimal after $, x, X, 0x or 0X.
A picture of zero width or height is written as a file of zero bytes, also for a
.png name, since PNG can't hold a picture without pixels. An empty text writes
nothing.

--check prints, with tabs between the fields, one line per character for which no
glyph file is found, in the order of first occurrence:
  missing  CHARACTER  BYTE  GLYPH_NAME  GLYPH_PATH  OCCURRENCES
then one line per glyph file that is found but can't be read:
  unreadable  FILE  MESSAGE
then one line per folder that can be searched but not listed, where a glyph whose
file name differs only in letter case can't be found:
  unlistable  FOLDER  MESSAGE
then "N characters, M without a glyph, K unreadable": N counts every character of
the text but CR and LF, as often as it occurs; M and K count the lines above.
Control characters are shown by their code, as U+0009; a glyph name holding one
is never looked up, and its GLYPH_PATH is "-".

Errors name what they are about: "tessograph-compose: -W: 'abc' is not a valid
integer value.", a glyph by the file read, a file that can't be opened, created or
written with the system's reason.

Exit status: 0 done, 1 failed (the output file is left as it was), 2 usage error,
3 --check found characters without a readable glyph.
)";
}

} // namespace tessograph

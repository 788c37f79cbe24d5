#include "ComposeOptions.h"

#include "PageFileNames.h"
#include "PictureFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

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
    Wrap,
    Margins,
    LetterSpacing,
    WordSpacing,
    Align,
    VerticalAlign,
    Pages,
    DotsPerInch,
    Page,
    Landscape,
    Variants,
    Jitter,
    SpacingJitter,
    LineJitter,
    Seed,
    Blend,
    Ink,
    Paper,
    Rules,
    MarginRule,
    Transparent,
    GlyphExtension,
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

constexpr std::array<OptionName, 35> OptionNames { {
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
    { Option::Wrap, '\0', "wrap", false },
    { Option::Margins, '\0', "margins", true },
    { Option::LetterSpacing, '\0', "letter-spacing", true },
    { Option::WordSpacing, '\0', "word-spacing", true },
    { Option::Align, '\0', "align", true },
    { Option::VerticalAlign, '\0', "valign", true },
    { Option::Pages, '\0', "pages", false },
    { Option::DotsPerInch, '\0', "dpi", true },
    { Option::Page, '\0', "page", true },
    { Option::Landscape, '\0', "landscape", false },
    { Option::Variants, '\0', "variants", false },
    { Option::Jitter, '\0', "jitter", true },
    { Option::SpacingJitter, '\0', "spacing-jitter", true },
    { Option::LineJitter, '\0', "line-jitter", true },
    { Option::Seed, '\0', "seed", true },
    { Option::Blend, '\0', "blend", true },
    { Option::Ink, '\0', "ink", true },
    { Option::Paper, '\0', "paper", true },
    { Option::Rules, '\0', "rules", true },
    { Option::MarginRule, '\0', "margin-rule", true },
    { Option::Transparent, '\0', "transparent", false },
    { Option::GlyphExtension, '\0', "glyph-ext", true },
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

// The value of one of an option's words, or a usage error with the refusal given.
template <typename Value, std::size_t Count>
Value ParseWord(const std::string& text, const std::pair<std::string_view, Value> (&words)[Count],
    const std::string& refusal)
{
    for (const auto& [word, value] : words) {
        if (text == word)
            return value;
    }
    throw ComposeOptions::UsageError(refusal);
}

// Decimal digits with an optional minus sign that make a Number, and nothing else.
template <typename Number> std::optional<Number> ParseDecimal(std::string_view text)
{
    Number value {};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || failure != std::errc() || stop != end)
        return std::nullopt;
    return value;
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
    const std::pair<std::string_view, PictureFormat> words[] = { { "bmp", PictureFormat::Bmp },
        { "png", PictureFormat::Png }, { "pdf", PictureFormat::Pdf } };
    return ParseWord(text, words, "'" + text + "' is no format: give bmp, png or pdf");
}

// The page-size parsers know nothing of options; their words go into a usage error naming one.
template <typename Parse> auto ParsedFor(const std::string& option, Parse&& parse)
{
    try {
        return parse();
    } catch (const std::invalid_argument& error) {
        throw ComposeOptions::UsageError(option + ": " + error.what());
    }
}

// Plain decimal with an optional sign, in 32 bits: pixels, unlike the number fields that the
// window has, which these options don't stand for.
std::int32_t ParsePixels(std::string_view text, const std::string& option)
{
    std::string_view digits = text;
    if (digits.starts_with('+') && !digits.substr(1).starts_with('-'))
        digits.remove_prefix(1);
    if (const std::optional<std::int32_t> value = ParseDecimal<std::int32_t>(digits))
        return *value;
    throw ComposeOptions::UsageError(option + ": '" + std::string(text)
        + "' is no number of pixels: give a whole number such as 4 or -1");
}

// The fields of a value such as "24,#A8C4E0,3".
std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

PageMargins ParseMargins(const std::string& text)
{
    std::vector<std::int32_t> numbers;
    for (const std::string& field : Fields(text))
        numbers.push_back(ParsePixels(field, "--margins"));
    if (numbers.size() != 1 && numbers.size() != 4)
        throw ComposeOptions::UsageError(
            "--margins: '" + text + "' is no set of margins: give one number or four as L,T,R,B");
    if (std::any_of(numbers.begin(), numbers.end(), [](std::int32_t n) { return n < 0; }))
        throw ComposeOptions::UsageError("--margins: '" + text + "': a margin can't be negative");
    if (numbers.size() == 1)
        return { numbers[0], numbers[0], numbers[0], numbers[0] };
    return { numbers[0], numbers[1], numbers[2], numbers[3] };
}

Alignment ParseAlignment(const std::string& text)
{
    const std::pair<std::string_view, Alignment> words[]
        = { { "left", Alignment::Left }, { "centre", Alignment::Centre },
              { "right", Alignment::Right }, { "justify", Alignment::Justify } };
    return ParseWord(text, words,
        "--align: '" + text + "' is no alignment: give left, centre, right or justify");
}

VerticalAlignment ParseVerticalAlignment(const std::string& text)
{
    const std::pair<std::string_view, VerticalAlignment> words[]
        = { { "top", VerticalAlignment::Top }, { "bottom", VerticalAlignment::Bottom } };
    return ParseWord(
        text, words, "--valign: '" + text + "' is no vertical alignment: give top or bottom");
}

// Plain decimal, 0 or more, in 32 bits.
std::int32_t ParseReach(std::string_view text, const std::string& option, const std::string& whole)
{
    const std::optional<std::int32_t> value = ParseDecimal<std::int32_t>(text);
    if (!value || *value < 0)
        throw ComposeOptions::UsageError(
            option + ": '" + whole + "' is no jitter: give whole pixels of 0 or more, such as 2");
    return *value;
}

PixelJitter ParseJitter(const std::string& text, const std::string& option)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        const std::int32_t both = ParseReach(text, option, text);
        return { both, both };
    }
    const std::string_view all = text;
    return { ParseReach(all.substr(0, comma), option, text),
        ParseReach(all.substr(comma + 1), option, text) };
}

std::uint64_t ParseSeed(const std::string& text)
{
    if (const std::optional<std::uint64_t> value = ParseDecimal<std::uint64_t>(text))
        return *value;
    throw ComposeOptions::UsageError(
        "--seed: '" + text + "' is no seed: give a whole number from 0 to 18446744073709551615");
}

// The colour of an option that holds more than a colour, so that the message says which.
Pixel ParseColourOf(const std::string& text, const std::string& option)
{
    try {
        return ParseColour(text);
    } catch (const ComposeOptions::UsageError& error) {
        throw ComposeOptions::UsageError(option + ": " + error.what());
    }
}

GlyphBlend ParseBlend(const std::string& text)
{
    const std::pair<std::string_view, GlyphBlend> words[]
        = { { "over", GlyphBlend::Over }, { "multiply", GlyphBlend::Multiply } };
    return ParseWord(text, words, "--blend: '" + text + "' is no blend: give over or multiply");
}

// SPACING[,COLOUR[,OFFSET]]; an empty COLOUR keeps the default.
RuledLines ParseRules(const std::string& text)
{
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() > 3)
        throw ComposeOptions::UsageError(
            "--rules: '" + text + "' has too many fields: give SPACING[,COLOUR[,OFFSET]]");
    RuledLines rules;
    if (fields[0] == "line") {
        rules.OnLineGrid = true;
    } else {
        rules.Spacing = ParsePixels(fields[0], "--rules");
        if (rules.Spacing < 1)
            throw ComposeOptions::UsageError("--rules: '" + fields[0]
                + "' is no spacing: give line or a number of pixels of 1 or more");
    }
    if (fields.size() > 1 && !fields[1].empty())
        rules.Colour = ParseColourOf(fields[1], "--rules");
    if (fields.size() > 2)
        rules.FirstRow = ParsePixels(fields[2], "--rules");
    return rules;
}

// X[,COLOUR]
MarginLine ParseMarginRule(const std::string& text)
{
    const std::vector<std::string> fields = Fields(text);
    if (fields.size() > 2)
        throw ComposeOptions::UsageError(
            "--margin-rule: '" + text + "' has too many fields: give X[,COLOUR]");
    MarginLine rule;
    rule.X = ParsePixels(fields[0], "--margin-rule");
    if (fields.size() > 1)
        rule.Colour = ParseColourOf(fields[1], "--margin-rule");
    return rule;
}

PictureFormat ParseGlyphFormat(const std::string& text)
{
    const std::pair<std::string_view, PictureFormat> words[]
        = { { "bmp", PictureFormat::Bmp }, { "png", PictureFormat::Png } };
    return ParseWord(
        text, words, "--glyph-ext: '" + text + "' is no glyph file type: give bmp or png");
}

// Transparent output has nothing under the text and only PNG holds its alpha.
void CheckTransparent(const ComposeOptions& options)
{
    if (options.PaperPath || options.Paper.Rules || options.Paper.MarginRule)
        throw ComposeOptions::UsageError("--transparent puts nothing under the text, so it can't "
                                         "go with --paper, --rules or --margin-rule");
    if (options.Paper.Glyphs.Blend == GlyphBlend::Multiply)
        throw ComposeOptions::UsageError("--transparent puts nothing under the text for "
                                         "--blend multiply to darken");
    if (PictureFormatFor(options.Format, options.OutputPath) != PictureFormat::Png)
        throw ComposeOptions::UsageError(
            "--transparent writes PNG only: give -o a name ending in .png, or --format png");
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
    case Option::Wrap:
        options.Layout.Wrap = true;
        break;
    case Option::Margins:
        options.Layout.Margins = ParseMargins(value);
        break;
    case Option::LetterSpacing:
        options.Layout.LetterSpacing = ParsePixels(value, "--letter-spacing");
        break;
    case Option::WordSpacing:
        options.Layout.WordSpacing = ParsePixels(value, "--word-spacing");
        break;
    case Option::Align:
        options.Layout.Align = ParseAlignment(value);
        break;
    case Option::VerticalAlign:
        options.Layout.VerticalAlign = ParseVerticalAlignment(value);
        break;
    case Option::Pages:
        options.Layout.Pages = true;
        break;
    case Option::DotsPerInch:
        options.DotsPerInch = ParsedFor("--dpi", [&] { return ParseDotsPerInch(value); });
        break;
    case Option::Page:
        options.PaperSheet = ParsedFor("--page", [&] { return ParseSheet(value); });
        break;
    case Option::Landscape:
        options.Landscape = true;
        break;
    case Option::Variants:
        options.Look.Variants = true;
        break;
    case Option::Jitter:
        options.Look.Jitter = ParseJitter(value, "--jitter");
        break;
    case Option::SpacingJitter:
        options.Look.SpacingJitter = ParseReach(value, "--spacing-jitter", value);
        break;
    case Option::LineJitter:
        options.Look.LineJitter = ParseJitter(value, "--line-jitter");
        break;
    case Option::Seed:
        options.Look.Seed = ParseSeed(value);
        break;
    case Option::Blend:
        options.Paper.Glyphs.Blend = ParseBlend(value);
        break;
    case Option::Ink:
        options.Paper.Glyphs.Ink = ParseColourOf(value, "--ink");
        break;
    case Option::Paper:
        options.PaperPath = value;
        break;
    case Option::Rules:
        options.Paper.Rules = ParseRules(value);
        break;
    case Option::MarginRule:
        options.Paper.MarginRule = ParseMarginRule(value);
        break;
    case Option::Transparent:
        options.Transparent = true;
        break;
    case Option::GlyphExtension:
        options.GlyphFormat = ParseGlyphFormat(value);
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
    bool sizeGiven = false;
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
        sizeGiven = sizeGiven || name->option == Option::Width || name->option == Option::Height;
    }
    if (options.ShowHelp || options.ShowVersion)
        return options;
    if (options.Quiet && !options.Check)
        throw ComposeOptions::UsageError("--quiet goes with --check only");
    if (options.Check && options.Fit)
        throw ComposeOptions::UsageError("--check composes nothing, so --fit can't go with it");
    if (!options.Check && options.OutputPath.empty())
        throw ComposeOptions::UsageError("no output file given (-o FILE)");
    if (options.Fit && options.Layout.Pages)
        throw ComposeOptions::UsageError("--fit sizes one picture, so it can't go with --pages");
    if (!options.Check && options.Layout.Pages) {
        if (options.OutputPath == "-")
            throw ComposeOptions::UsageError(
                "--pages writes a file per page, so -o can't be standard output");
        // Made here only for its errors, which the pattern alone decides. A PDF takes every
        // page, so its name is no pattern.
        if (PictureFormatFor(options.Format, options.OutputPath) != PictureFormat::Pdf)
            static_cast<void>(PageFileNames(options.OutputPath));
    }
    if (options.Landscape && !options.PaperSheet)
        throw ComposeOptions::UsageError("--landscape turns a --page, so it needs one");
    if (options.PaperSheet) {
        if (sizeGiven)
            throw ComposeOptions::UsageError("--page sets the width and height, so -W and -H "
                                             "can't go with it");
        if (options.Fit)
            throw ComposeOptions::UsageError("--page sets the picture's size, so --fit can't "
                                             "go with it");
        const PagePixels page = PagePixelsAt(*options.PaperSheet,
            options.Landscape ? PageOrientation::Landscape : PageOrientation::Portrait,
            options.DotsPerInch.value_or(DefaultDotsPerInch));
        options.WidthText = std::to_string(page.Width);
        options.HeightText = std::to_string(page.Height);
    }
    if (!options.Check && options.Transparent)
        CheckTransparent(options);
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
      --format bmp|png|pdf  the picture's format; wins over FILE's name
                            default: PNG for a name ending in .png, PDF for one
                            ending in .pdf (any letter case), else BMP (also
                            for "-")
  -g, --glyphs DIR          glyph folder   default: letters in the current folder
                            when it is one, else letters beside this program,
                            else the installed set ../lib/tessograph/letters
  -W, --width TEXT          image width in pixels             default: 256
  -H, --height TEXT         image height in pixels            default: 256
  -l, --line-height TEXT    line height in pixels             default: 14
  -b, --background COLOUR   #RRGGBB or RRGGBB (hex)           default: #000000
  -t, --table FILE          a .tblsmbl symbol table to apply  default: empty table
      --fit                 make the picture just large enough for what the text
                            draws, margins included; -W and -H are not used, but
                            with --wrap the width is -W and only the height fits
      --wrap                break lines at blanks so that no glyph passes the right
                            margin; a word longer than a line breaks anywhere
      --margins L,T,R,B     margins in pixels, or one for all four  default: 0
      --letter-spacing N    pixels after every glyph drawn    default: 0
                            may be negative, short of moving the pen back past
                            the start of a line
      --word-spacing N      pixels added to every blank; may be negative down to
                            minus the blank's width           default: 0
      --align WORD          left, centre, right or justify each line between the
                            margins (justify needs --wrap)    default: left
      --valign WORD         top: glyphs hang from the line's top; bottom: they
                            stand on the line's top plus the line height
                                                              default: top
      --pages               go on on a new page where a line would pass the
                            bottom margin; FILE is then a pattern such as
                            page-%03d.png (see below)
      --dpi N               print resolution in dots per inch, 1 to 2400: a PDF
                            page's size, and stored in BMP and PNG files
                                                    default: 300 for PDF and --page
      --page WORD           a4, a5 or letter: -W and -H from the paper's size at
                            the print resolution, to the nearest pixel
      --landscape           with --page: the paper turned on its side
      --variants            each occurrence of a character takes one of its glyph's
                            variants NAME.2.bmp, NAME.3.bmp ... (numbered from 2;
                            the first missing number ends them), never the one
                            its previous occurrence took
      --jitter X,Y          move each glyph drawn by up to X pixels left or right
                            and Y up or down; the pen is not moved  default: 0,0
      --spacing-jitter N    vary the step after each glyph drawn and at each blank
                            by up to N pixels, never moving the pen back; lines
                            wrap on it                        default: 0
      --line-jitter X,Y     move each display line by up to X and Y pixels from
                            where the layout puts it; pages break where they
                            would without it                  default: 0,0
      --seed N              where the random choices of the four options above
                            start: the same seed, the same picture
                            (0 to 18446744073709551615)       default: 1
      --blend WORD          over: each glyph covers what is under it; multiply: it
                            darkens it as ink does paper, so that its white
                            background vanishes                default: over
      --ink COLOUR          draw the glyphs in this colour (#RRGGBB), each pixel
                            as much as it is dark
      --paper FILE          a BMP or PNG picture tiled from the top-left corner
                            under the text on every page, in place of -b
      --rules SPACING[,COLOUR[,OFFSET]]
                            horizontal rules SPACING pixels apart, or with "line"
                            one on the bottom row of each line box from the top
                            margin down; OFFSET is the row of the first rule
                            default: colour #A8C4E0, first rule on the bottom row
                            of the first line box (SPACING - 1 for a number)
      --margin-rule X[,COLOUR]
                            a vertical rule at column X       default: #E06060
      --transparent         write a PNG with nothing under the text: each pixel is
                            as opaque as the glyphs cover it (not with --paper,
                            --rules or --margin-rule, nor --blend multiply)
      --glyph-ext bmp|png   the glyph files are NAME.bmp or NAME.png; a PNG
                            glyph's alpha lets what is under it show
                                                              default: bmp
      --check               write no picture; list the characters that have no
                            readable glyph (-o, -W, -H and -l are not used)
      --quiet               with --check: print the summary line only
  -h, --help                show this help and exit
      --version             show the version and exit
  TEXT_FILE                 the text (Windows-1251): a file, a FIFO or a pipe such
                            as <(command); "-" or absent: standard input

Numbers are decimal with an optional sign, or hexadecimal after $, x, X, 0x or 0X;
those of --margins, --letter-spacing and --word-spacing are decimal only, and so
are those of the jitters and --seed, without a sign; one jitter number stands for
both.
those of --margins, --letter-spacing, --word-spacing, --rules and --margin-rule are
decimal only.
A picture of zero width or height is written as a file of zero bytes, also for a
.png name, since PNG can't hold a picture without pixels. An empty text writes
nothing.

With --pages each page is written as it is finished, to the name that FILE gives
with its %d (an optional 0 and width of up to two digits, as in %03d) replaced by
the page number, from 1; %% is a percent sign. A FILE without %d is fine for a text
that fills one page. Page files of an earlier run with more pages are not removed.
The margins must leave room: L + R less than the width with --wrap, T + B less
than the height with --pages; otherwise they only move the text.

A PDF holds every page, each its picture alone at the print resolution, without
--pages the picture cut as in other formats. It needs the cairo library (Debian
package libcairo2), which is loaded only then. Without --dpi or --page, BMP and
PNG files are written as before, with no print resolution of their own.

--check prints, with tabs between the fields, one line per character for which no
glyph file is found, in the order of first occurrence:
  missing  CHARACTER  BYTE  GLYPH_NAME  GLYPH_PATH  OCCURRENCES
then one line per glyph file that is found but can't be read:
  unreadable  FILE  MESSAGE
then one line per folder that can be searched but not listed, where a glyph whose
file name differs only in letter case can't be found:
  unlistable  FOLDER  MESSAGE
then, with --variants, one line per character whose glyph has variants, with how
many files it has, its own included:
  variants  CHARACTER  BYTE  GLYPH_NAME  COUNT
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

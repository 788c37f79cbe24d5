#include "ComposeOptions.h"
#include "ComposePages.h"
#include "ComposeText.h"
#include "ComposeTransparent.h"
#include "Cp1251.h"
#include "Error.h"
#include "GlyphCheck.h"
#include "GlyphFolderChoice.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"
#include "PageFiles.h"
#include "PaperFile.h"
#include "PdfPages.h"
#include "PictureFile.h"
#include "PngGlyphReader.h"
#include "SymbolTableFile.h"
#include "TextExtent.h"
#include "TextInput.h"
#include "TextWalk.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <vector>

namespace tessograph {

namespace {

std::string GlyphFolder(const ComposeOptions& options)
{
    if (!options.GlyphFolder)
        return DefaultGlyphFolder();
    CheckGlyphFolder(*options.GlyphFolder, "-g");
    return *options.GlyphFolder;
}

// Everything but the picture's size, which the numbers or a measurement give later. The table
// is loaded as the window's Load table loads it, before the text is read, as Load table comes
// before Convert.
ComposeSettings SettingsFor(const ComposeOptions& options)
{
    ComposeSettings settings;
    if (options.TablePath)
        settings.Table = LoadSymbolTableFile(*options.TablePath);
    settings.GlyphFolder = GlyphFolder(options);
    // Arguments arrive in UTF-8; the field it stands for holds Windows-1251 text.
    settings.LineHeightText = Utf8ToCp1251(options.LineHeightText);
    settings.Background = options.Background;
    settings.Layout = options.Layout;
    settings.Look = options.Look;
    settings.Paper = options.Paper;
    return settings;
}

GlyphFileType GlyphFilesFor(const ComposeOptions& options)
{
    return options.GlyphFormat == PictureFormat::Png ? PngGlyphFiles() : BmpGlyphFiles();
}

std::int32_t ParseOption(const std::string& text, const std::string& option)
{
    try {
        // Arguments arrive in UTF-8; the fields they stand for hold Windows-1251 text.
        return ParseInteger(Utf8ToCp1251(text));
    } catch (const Error& error) {
        throw error.WithCulprit(option);
    }
}

// The walk raises these from the middle of a composition without knowing the options: the
// message tells which one it is about.
template <typename Walk> void NamingTheOptions(const ComposeSettings& settings, Walk&& walk)
{
    try {
        walk();
    } catch (const Error& error) {
        if (!error.Culprit().empty())
            throw;
        const std::string message = error.what();
        if (message == NotAnIntegerMessage(settings.LineHeightText))
            throw error.WithCulprit("-l");
        if (message == TextWalk::LetterSpacingMessage(settings.Layout.LetterSpacing))
            throw error.WithCulprit("--letter-spacing");
        if (message == TextWalk::WordSpacingMessage(settings.Layout.WordSpacing))
            throw error.WithCulprit("--word-spacing");
        throw;
    }
}

// Only the options decide these, once the numbers are known.
void CheckRoomToWrap(const LayoutSettings& layout, std::int64_t width)
{
    if (layout.Wrap && width - layout.Margins.Left - layout.Margins.Right <= 0)
        throw ComposeOptions::UsageError("--wrap: a width of " + std::to_string(width)
            + " leaves no room for a line between the left and right margins");
}

void CheckRoomForPages(const LayoutSettings& layout, std::int64_t height)
{
    if (layout.Pages && height - layout.Margins.Top - layout.Margins.Bottom <= 0)
        throw ComposeOptions::UsageError("--pages: a height of " + std::to_string(height)
            + " leaves no room for a line between the top and bottom margins");
}

// A page larger than a PDF can show is refused before anything is composed: the options decide
// it, unless the text's measurement does.
void CheckPdfPageSize(const ComposeOptions& options, std::int64_t width, std::int64_t height)
{
    if (width <= PdfDocument::MaxPageSide && height <= PdfDocument::MaxPageSide)
        return;
    const std::string message = "a PDF page of " + std::to_string(width) + " x "
        + std::to_string(height) + " pixels is larger than the "
        + std::to_string(PdfDocument::MaxPageSide) + " pixels a side that PDF output can take";
    if (options.Fit)
        throw Error("The text needs " + message, "--fit", "");
    const std::string option = options.PaperSheet ? "--page" : width > height ? "-W" : "-H";
    throw ComposeOptions::UsageError(option + ": " + message);
}

// The print resolution that BMP and PNG files carry: only one asked for, or the paper's.
std::optional<int> FileDotsPerInch(const ComposeOptions& options)
{
    if (options.PaperSheet)
        return options.DotsPerInch.value_or(DefaultDotsPerInch);
    return options.DotsPerInch;
}

// The picture's size from the numbers, or from a measurement that holds the margins too; with
// wrap, the width is given and only the height is measured.
void SizeThePicture(const ComposeOptions& options, const std::string& text,
    ComposeSettings& settings, GlyphLibrary& library)
{
    const PageMargins& margins = options.Layout.Margins;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (options.Fit) {
        ComposeSettings measured = settings;
        if (options.Layout.Wrap) {
            measured.Width = ParseOption(options.WidthText, "-W");
            CheckRoomToWrap(options.Layout, measured.Width);
        } else {
            // Lines align within the widest, which they all reach from the left margin.
            measured.Layout.Align = Alignment::Left;
        }
        TextExtent extent;
        NamingTheOptions(settings, [&] { extent = MeasureText(text, measured, library); });
        width = options.Layout.Wrap ? measured.Width : extent.Width + margins.Right;
        height = extent.Height + margins.Bottom;
    } else {
        width = ParseOption(options.WidthText, "-W");
        height = ParseOption(options.HeightText, "-H");
        CheckRoomToWrap(options.Layout, width);
        CheckRoomForPages(options.Layout, height);
    }
    const PictureFormat format = PictureFormatFor(options.Format, options.OutputPath);
    CheckImageSize(width, height,
        format == PictureFormat::Bmp ? SizeLimitWording::Bmp : SizeLimitWording::AnyFormat);
    if (format == PictureFormat::Pdf)
        CheckPdfPageSize(options, width, height);
    settings.Width = static_cast<std::int32_t>(width);
    settings.Height = static_cast<std::int32_t>(height);
}

void WritePages(
    PageSink& sink, const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    NamingTheOptions(settings, [&] {
        ComposePages(text, settings, library, [&sink](const Bitmap& page) { sink.AddPage(page); });
    });
    sink.Finish();
}

// The page files, once the pages are counted: a pattern that can't name every page, or a glyph
// that can't be read, then stops the run before any page is written.
PageFiles CountedPageFiles(const ComposeOptions& options, const std::string& text,
    const ComposeSettings& settings, GlyphLibrary& library)
{
    std::int64_t pages = 0;
    NamingTheOptions(settings, [&] { pages = CountPages(text, settings, library); });
    return PageFiles(options.OutputPath, options.Format, pages, FileDotsPerInch(options));
}

// Each page, or the one picture, as a transparent PNG.
void WriteTransparent(const ComposeOptions& options, const std::string& text,
    const ComposeSettings& settings, GlyphLibrary& library)
{
    if (!options.Layout.Pages) {
        NamingTheOptions(settings, [&] {
            ComposeTransparentPages(text, settings, library, [&](const TransparentPicture& page) {
                WriteTransparentPicture(page, options.OutputPath, FileDotsPerInch(options));
            });
        });
        return;
    }
    PageFiles files = CountedPageFiles(options, text, settings, library);
    NamingTheOptions(settings, [&] {
        ComposeTransparentPages(text, settings, library,
            [&files](const TransparentPicture& page) { files.AddPage(page); });
    });
}

// False when the text is empty: there is no picture then, and, as in the window, no number
// is parsed.
bool ComposeFile(const ComposeOptions& options)
{
    ComposeSettings settings = SettingsFor(options);
    const std::string text = ReadComposeText(options.TextPath);
    if (text.empty())
        return false;
    if (options.PaperPath)
        settings.Paper.Picture = ReadPaperFile(*options.PaperPath, settings.Background);
    GlyphLibrary library(GlyphFilesFor(options));
    SizeThePicture(options, text, settings, library);
    if (options.Transparent) {
        WriteTransparent(options, text, settings, library);
        return true;
    }
    const PictureFormat format = PictureFormatFor(options.Format, options.OutputPath);
    if (format == PictureFormat::Pdf) {
        // Without pages, the walk makes one page: the picture, cut as in the other formats.
        PdfPages document(options.OutputPath, options.DotsPerInch.value_or(DefaultDotsPerInch));
        WritePages(document, text, settings, library);
        return true;
    }
    if (options.Layout.Pages) {
        PageFiles files = CountedPageFiles(options, text, settings, library);
        WritePages(files, text, settings, library);
        return true;
    }
    std::optional<Bitmap> picture;
    Pen pen;
    NamingTheOptions(settings, [&] { ComposeText(picture, text, settings, pen, library); });
    WritePicture(picture.value(), format, options.OutputPath, FileDotsPerInch(options));
    return true;
}

// Windows-1251 text as UTF-8 for the screen, control characters by their code point, so
// that no field of a report line can break it or hide.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char byte : text) {
        const char32_t codePoint = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
            shown += code;
        } else {
            shown += Cp1251ToUtf8(std::string_view(&byte, 1));
        }
    }
    return shown;
}

std::string ByteCode(unsigned char character)
{
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(character));
    return code;
}

// The exit status: 0 when every character but CR and LF has a readable glyph, 3 otherwise.
int CheckFile(const ComposeOptions& options)
{
    const ComposeSettings settings = SettingsFor(options);
    const std::string text = ReadComposeText(options.TextPath);
    GlyphLibrary library(GlyphFilesFor(options));
    const GlyphCheck check = CheckGlyphs(text, settings, library);
    if (!options.Quiet) {
        for (const GlyphCheck::Missing& missing : check.MissingGlyphs) {
            const std::string byte = ByteCode(missing.Character);
            const std::string name = Shown(missing.GlyphName);
            const std::string path = missing.LookedUp
                ? GlyphPathFor(settings.GlyphFolder, name, library.Extension())
                : "-";
            std::cout << "missing\t" << Shown(std::string(1, static_cast<char>(missing.Character)))
                      << '\t' << byte << '\t' << name << '\t' << path << '\t' << missing.Occurrences
                      << '\n';
        }
        for (const GlyphCheck::Unreadable& unreadable : check.UnreadableGlyphs)
            std::cout << "unreadable\t" << unreadable.File << '\t'
                      << ErrorBoxText(unreadable.Message) << '\n';
        for (const GlyphCheck::Unlistable& unlistable : check.UnlistableFolders)
            std::cout << "unlistable\t" << unlistable.Folder << '\t'
                      << ErrorBoxText("The folder can't be listed: " + unlistable.Reason) << '\n';
        for (const GlyphCheck::Variants& variants : check.GlyphVariants)
            std::cout << "variants\t"
                      << Shown(std::string(1, static_cast<char>(variants.Character))) << '\t'
                      << ByteCode(variants.Character) << '\t' << Shown(variants.GlyphName) << '\t'
                      << variants.Count << '\n';
    }
    std::cout << check.Characters << " characters, " << check.MissingGlyphs.size()
              << " without a glyph, " << check.UnreadableGlyphs.size() << " unreadable\n";
    const bool complete = check.MissingGlyphs.empty() && check.UnreadableGlyphs.empty();
    return complete ? 0 : 3;
}

int Run(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const ComposeOptions options = ParseComposeOptions(arguments);
    int status = 0;
    if (options.ShowHelp)
        std::cout << ComposeHelpText();
    else if (options.ShowVersion)
        std::cout << "tessograph-compose " TESSOGRAPH_VERSION "\n";
    else if (options.Check)
        status = CheckFile(options);
    else if (!ComposeFile(options))
        std::cerr << "tessograph-compose: the text is empty; no picture written\n";
    if (!std::cout.flush())
        throw Error("Stream write error", StandardOutputName, SystemReason(errno));
    return status;
}

} // namespace

} // namespace tessograph

int main(int argc, char** argv)
{
    using namespace tessograph;
    // A reader that went away, or a file-size limit reached, is reported as a failed write,
    // not by dying of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(argc, argv);
    } catch (const ComposeOptions::UsageError& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n' << ComposeUsageLine() << '\n';
        return 2;
    } catch (const Error& error) {
        std::cerr << "tessograph-compose: " << ErrorReportText(error) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "tessograph-compose: not enough memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tessograph-compose: " << error.what() << '\n';
        return 1;
    }
}

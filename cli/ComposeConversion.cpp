#include "ComposeConversion.h"

#include "ComposePages.h"
#include "ComposeText.h"
#include "ComposeTransparent.h"
#include "Cp1251.h"
#include "Error.h"
#include "IntegerParser.h"
#include "OtherGlyphFiles.h"
#include "PageFiles.h"
#include "PaperFile.h"
#include "PdfDocument.h"
#include "PdfPages.h"
#include "PictureFile.h"
#include "SettingsFromOptions.h"
#include "TextExtent.h"
#include "TextInput.h"
#include "UsageError.h"

#include <optional>
#include <unistd.h>

namespace tessograph {

namespace {

std::int32_t ParseNumberField(const std::string& text, Setting setting)
{
    try {
        // Arguments arrive in UTF-8; the fields they stand for hold Windows-1251 text.
        return ParseInteger(Utf8ToCp1251(text));
    } catch (const Error&) {
        // The field's text has lost what the code page can't hold; the message shows the argument.
        throw Error(NotAnIntegerMessage(text), setting);
    }
}

// Only the options decide these, once the numbers are known.
void CheckRoomToWrap(const LayoutSettings& layout, std::int64_t width)
{
    if (layout.Wrap && width - layout.Margins.Left - layout.Margins.Right <= 0)
        throw UsageError("--wrap: a width of " + std::to_string(width)
            + " leaves no room for a line between the left and right margins");
}

void CheckRoomForPages(const LayoutSettings& layout, std::int64_t height)
{
    if (layout.Pages && height - layout.Margins.Top - layout.Margins.Bottom <= 0)
        throw UsageError("--pages: a height of " + std::to_string(height)
            + " leaves no room for a line between the top and bottom margins");
}

// A page larger than a PDF can show is refused before anything is composed: the options decide
// it, unless the text's measurement does. A sheet of --page is far smaller than a PDF page at any
// resolution, so only -W and -H can ask for too much.
void CheckPdfPageSize(const SizeOptions& size, std::int64_t width, std::int64_t height)
{
    const int dotsPerInch = size.DotsPerInch.value_or(DefaultDotsPerInch);
    const std::int64_t most = PdfDocument::MaxPagePixels(dotsPerInch);
    if (width <= most && height <= most)
        return;
    const bool tooWide = width > most;
    const std::string page = "a PDF page of " + std::to_string(width) + " x "
        + std::to_string(height) + " pixels at " + std::to_string(dotsPerInch) + " dpi";
    const std::string side = PdfPoints(tooWide ? width : height, dotsPerInch) + " points "
        + (tooWide ? "wide" : "high") + ", more than the "
        + std::to_string(PdfDocument::MaxPagePoints) + " points a side that a PDF page can take";
    if (size.Fit)
        throw Error("The text needs " + page + ", " + side, Setting::FittedSize);
    throw UsageError((tooWide ? "-W: " : "-H: ") + page + " is " + side);
}

// The print resolution that BMP and PNG files carry: only one asked for, or the paper's.
std::optional<int> FileDotsPerInch(const SizeOptions& size)
{
    if (size.PaperSheet)
        return size.DotsPerInch.value_or(DefaultDotsPerInch);
    return size.DotsPerInch;
}

PictureFormat FormatOf(const ComposeOptions& options)
{
    return PictureFormatFor(options.Output.Format, options.Output.Path);
}

// The picture's size from the numbers, or from a measurement that holds the margins too; with
// wrap, the width is given and only the height is measured. The measured extent, with --fit.
std::optional<TextExtent> SizeThePicture(const ComposeOptions& options, const std::string& text,
    ComposeSettings& settings, GlyphLibrary& library)
{
    const PageMargins& margins = options.Layout.Margins;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::optional<TextExtent> extent;
    if (options.Size.Fit) {
        ComposeSettings measured = settings;
        if (options.Layout.Wrap) {
            measured.Width = ParseNumberField(options.Size.WidthText, Setting::Width);
            CheckRoomToWrap(options.Layout, measured.Width);
        } else {
            // Lines align within the widest, which they all reach from the left margin.
            measured.Layout.Align = Alignment::Left;
        }
        extent = MeasureText(text, measured, library);
        width = options.Layout.Wrap ? measured.Width : extent->Width + margins.Right;
        height = extent->Height + margins.Bottom;
    } else {
        width = ParseNumberField(options.Size.WidthText, Setting::Width);
        height = ParseNumberField(options.Size.HeightText, Setting::Height);
        CheckRoomToWrap(options.Layout, width);
        CheckRoomForPages(options.Layout, height);
    }
    const PictureFormat format = FormatOf(options);
    try {
        CheckImageSize(width, height,
            format == PictureFormat::Bmp ? SizeLimitWording::Bmp : SizeLimitWording::AnyFormat);
    } catch (const Error& error) {
        // A side given alone is its option's; --fit and --page set both, so ComposeFile names
        // them.
        const bool sidesGiven = !options.Size.Fit && !options.Size.PaperSheet;
        throw error.WithSetting(
            sidesGiven ? ImageSizeCulprit(width, height) : Setting::PictureSize);
    }
    if (format == PictureFormat::Pdf)
        CheckPdfPageSize(options.Size, width, height);
    settings.Width = static_cast<std::int32_t>(width);
    settings.Height = static_cast<std::int32_t>(height);
    return extent;
}

void WritePages(PageSink& sink, const std::string& text, const ComposeSettings& settings,
    GlyphLibrary& library, const Bitmap& paper)
{
    ComposePages(
        text, settings, library, [&sink](Bitmap& page) { sink.AddPage(page); }, paper);
    sink.Finish();
}

// The page files, once the pages are counted: a pattern that can't name every page, or a glyph
// that can't be read, then stops the run before any page is written.
PageFiles CountedPageFiles(const ComposeOptions& options, const std::string& text,
    const ComposeSettings& settings, GlyphLibrary& library, WorkerPool& pool)
{
    return PageFiles(options.Output.Path, options.Output.Format,
        CountPages(text, settings, library), FileDotsPerInch(options.Size), pool);
}

// Each page, or the one picture, as a transparent PNG.
void WriteTransparent(const ComposeOptions& options, const std::string& text,
    const ComposeSettings& settings, GlyphLibrary& library, WorkerPool& pool)
{
    if (!options.Layout.Pages) {
        ComposeTransparentPages(text, settings, library, [&](const TransparentPicture& page) {
            WriteTransparentPicture(page, options.Output.Path, FileDotsPerInch(options.Size), pool);
        });
        return;
    }
    PageFiles files = CountedPageFiles(options, text, settings, library, pool);
    ComposeTransparentPages(
        text, settings, library, [&files](TransparentPicture& page) { files.AddPage(page); });
    files.Finish();
}

void WriteComposition(const ComposeOptions& options, const std::string& text,
    const ComposeSettings& settings, GlyphLibrary& library)
{
    WorkerPool pool(ThreadCount(options.Work));
    // Read once the page's size is known, since tiling shows no more of the paper than that.
    const Bitmap paper = options.Paper.PicturePath ? ReadPaperFile(*options.Paper.PicturePath,
                             settings.Background, { settings.Width, settings.Height })
                                                   : Bitmap();
    if (options.Paper.Transparent) {
        WriteTransparent(options, text, settings, library, pool);
        return;
    }
    const PictureFormat format = FormatOf(options);
    if (format == PictureFormat::Pdf) {
        // Without pages, the walk makes one page: the picture, cut as in the other formats.
        const std::int64_t pages = options.Layout.Pages ? CountPages(text, settings, library) : 1;
        PdfPages document(options.Output.Path, pages,
            options.Size.DotsPerInch.value_or(DefaultDotsPerInch), pool);
        WritePages(document, text, settings, library, paper);
        return;
    }
    if (options.Layout.Pages) {
        PageFiles files = CountedPageFiles(options, text, settings, library, pool);
        WritePages(files, text, settings, library, paper);
        return;
    }
    std::optional<Bitmap> picture;
    Pen pen;
    ComposeText(picture, text, settings, pen, library, paper);
    WritePicture(picture.value(), format, options.Output.Path, FileDotsPerInch(options.Size), pool);
}

// A fitted picture is never meant to be empty, so what it shows of nothing is worth a word; a
// picture of a given size without a glyph is the page asked for.
void TellOfNothingFitted(const std::string& path, const ComposeSettings& settings,
    const TextExtent& extent, const Notices& notices)
{
    if (extent.Width > 0 && extent.Height > 0)
        return;
    const std::string output = path == "-" ? StandardOutputName : path;
    if (settings.Width > 0 && settings.Height > 0)
        notices.Say("nothing of the text is drawn, so " + output + " holds the margins alone, "
            + std::to_string(settings.Width) + " x " + std::to_string(settings.Height) + " pixels");
    else if (path == "-")
        notices.Say("nothing of the text is drawn, so standard output gets 0 bytes");
    else
        notices.Say("nothing of the text is drawn, so " + path + " is an empty file of 0 bytes");
}

// False for an empty text, which makes no picture.
bool Compose(const ComposeOptions& options, const Notices& notices)
{
    // A picture's bytes would only garble the screen; refused before the text is asked for.
    if (options.Output.Path == "-" && ::isatty(STDOUT_FILENO) != 0)
        throw UsageError("-o -: standard output is a terminal; redirect it to a file or a pipe");
    ComposeSettings settings = SettingsFor(options, notices);
    const std::string text = ReadComposeText(options.TextPath, options.Text.Encoding, notices).Text;
    if (text.empty())
        return false;
    GlyphLibrary library(GlyphFilesFor(options));
    const std::optional<TextExtent> extent = SizeThePicture(options, text, settings, library);
    WriteComposition(options, text, settings, library);
    TellOfOtherGlyphFiles(text, settings, library, notices);
    if (extent)
        TellOfNothingFitted(options.Output.Path, settings, *extent, notices);
    return true;
}

} // namespace

bool ComposeFile(const ComposeOptions& options, const Notices& notices)
{
    try {
        return Compose(options, notices);
    } catch (const Error& error) {
        // The core tells that the picture couldn't be made, not which options sized it.
        if (error.About() == Setting::PictureSize)
            throw error.AboutSetting(SizeSetting(options.Size));
        // The line height is parsed from the field's Windows-1251 text at each line break, and
        // that is its only error; it is shown as the argument was given.
        if (error.About() == Setting::LineHeight)
            throw Error(
                NotAnIntegerMessage(options.Size.LineHeightText.value_or("")), Setting::LineHeight);
        throw;
    }
}

} // namespace tessograph

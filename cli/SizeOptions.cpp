#include "SizeOptions.h"

#include "OptionValues.h"
#include "UsageError.h"

namespace tessograph {

OptionGroup SizeGroup(SizeOptions& size)
{
    const std::vector<std::string_view> sheets = SheetWords();
    return { "Size",
        {
            ValueRow('W', "width", "TEXT", "image width in pixels",
                [&size](const std::string& text) { size.WidthText = text; })
                .WithDefault(size.WidthText)
                .StandingFor(Setting::Width)
                .StandingFor(Setting::PictureSize),
            ValueRow('H', "height", "TEXT", "image height in pixels",
                [&size](const std::string& text) { size.HeightText = text; })
                .WithDefault(size.HeightText)
                .StandingFor(Setting::Height)
                .StandingFor(Setting::PictureSize),
            ValueRow('l', "line-height", "TEXT", "line height in pixels",
                [&size](const std::string& text) { size.LineHeightText = text; })
                .WithDefault(
                    std::string(DefaultLineHeightText) + ", with --metrics the file's lineHeight")
                .StandingFor(Setting::LineHeight),
            FlagRow('\0', "fit",
                "make the picture just large enough for what the text draws, margins "
                "included; -W and -H are not used, but with --wrap the width is -W and "
                "only the height fits",
                size.Fit)
                .StandingFor(Setting::FittedSize),
            ValueRow('\0', "dpi", "N",
                "print resolution in dots per inch, 1 to 2400: a PDF page's size, and "
                "stored in BMP and PNG files",
                [&size](const std::string& text) { size.DotsPerInch = ParseDotsPerInch(text); })
                .WithDefault(std::to_string(DefaultDotsPerInch) + " for PDF and --page")
                .StandingFor(Setting::PageSize),
            ValueRow('\0', "page", WordChoice({ sheets.begin(), sheets.end() }),
                "-W and -H from the paper's size at the print resolution, to the nearest "
                "pixel",
                [&size](const std::string& word) { size.PaperSheet = ParseSheet(word); })
                .StandingFor(Setting::PageSize),
            FlagRow('\0', "landscape", "with --page: the paper turned on its side", size.Landscape),
        } };
}

Setting SizeSetting(const SizeOptions& size)
{
    if (size.Fit)
        return Setting::FittedSize;
    return size.PaperSheet ? Setting::PageSize : Setting::PictureSize;
}

void FinishSize(SizeOptions& size, const GivenOptions& given)
{
    if (size.Landscape && !size.PaperSheet)
        throw UsageError("--landscape turns a --page, so it needs one");
    if (!size.PaperSheet)
        return;
    if (given.Has("width") || given.Has("height"))
        throw UsageError("--page sets the width and height, so -W and -H can't go with it");
    if (size.Fit)
        throw UsageError("--page sets the picture's size, so --fit can't go with it");
    const PagePixels page = PagePixelsAt(*size.PaperSheet,
        size.Landscape ? PageOrientation::Landscape : PageOrientation::Portrait,
        size.DotsPerInch.value_or(DefaultDotsPerInch));
    size.WidthText = std::to_string(page.Width);
    size.HeightText = std::to_string(page.Height);
}

} // namespace tessograph

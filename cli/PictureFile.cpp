#include "PictureFile.h"

#include "AsciiCase.h"
#include "Bmp.h"
#include "FileReplace.h"
#include "PngWriter.h"
#include "TransparentPng.h"

#include <string_view>
#include <unistd.h>

namespace tessograph {

namespace {

struct ForeignSuffix
{
    std::string_view Suffix;
    std::string_view Type;
};

// Picture types a viewer would take such a name for, though this program writes none of them.
constexpr ForeignSuffix ForeignSuffixes[] = {
    { ".jpg", "JPEG" },
    { ".jpeg", "JPEG" },
    { ".gif", "GIF" },
    { ".tif", "TIFF" },
    { ".tiff", "TIFF" },
    { ".webp", "WebP" },
};

void WriteContent(const std::string& path, std::uint64_t size, const ContentWriter& write)
{
    if (path == "-") {
        DescriptorSink standardOutput(STDOUT_FILENO, StandardOutputName);
        write(standardOutput);
    } else {
        ReplaceFileContent(path, size, write);
    }
}

} // namespace

PictureFormat PictureFormatFor(const std::optional<PictureFormat>& asked, const std::string& path)
{
    if (asked)
        return *asked;
    if (path != "-" && EndsInAnyCase(path, ".png"))
        return PictureFormat::Png;
    if (path != "-" && EndsInAnyCase(path, ".pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Bmp;
}

std::optional<std::string> ForeignPictureType(const std::string& path)
{
    for (const ForeignSuffix& foreign : ForeignSuffixes) {
        if (EndsInAnyCase(path, foreign.Suffix))
            return std::string(foreign.Type);
    }
    return std::nullopt;
}

// A PNG is encoded in full before the file is touched, so that a failure leaves it as it was;
// a BMP's rows go out as they stand in memory.
void WritePicture(const Bitmap& picture, PictureFormat format, const std::string& path,
    std::optional<int> dotsPerInch, WorkerPool& pool)
{
    const std::string png
        = format == PictureFormat::Png ? EncodePng(picture, dotsPerInch, pool) : std::string();
    const std::uint64_t size = format == PictureFormat::Png ? png.size() : BmpFileSize(picture);
    WriteContent(path, size, [&](ByteSink& sink) {
        if (format == PictureFormat::Png)
            sink.Write({ reinterpret_cast<const std::uint8_t*>(png.data()), png.size() });
        else
            WriteBmp(picture, sink, dotsPerInch);
    });
}

void WriteTransparentPicture(const TransparentPicture& picture, const std::string& path,
    std::optional<int> dotsPerInch, WorkerPool& pool)
{
    const std::string png = EncodeTransparentPng(picture, dotsPerInch, pool);
    WriteContent(path, png.size(), [&png](ByteSink& sink) {
        sink.Write({ reinterpret_cast<const std::uint8_t*>(png.data()), png.size() });
    });
}

} // namespace tessograph

#include "Bmp.h"
#include "FileReplace.h"

namespace tessograph {

namespace {

void Put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::string EncodeBmp(const Bitmap& picture)
{
    if (picture.IsEmpty())
        return {};
    constexpr std::uint32_t headersSize = 14 + 40;
    constexpr std::uint32_t pixelsPerMetre = 2835; // 72 dpi
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    // Bitmap keeps the whole file below 2^31 bytes, so 32 bits hold every size here.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * height;

    std::string out;
    out.reserve(headersSize + imageSize);
    out += "BM";
    Put32(out, headersSize + imageSize);
    Put32(out, 0); // reserved
    Put32(out, headersSize);

    Put32(out, 40);
    Put32(out, width);
    Put32(out, height); // positive: rows run bottom to top
    Put16(out, 1); // planes
    Put16(out, 24); // bits per pixel
    Put32(out, 0); // uncompressed
    Put32(out, imageSize);
    Put32(out, pixelsPerMetre);
    Put32(out, pixelsPerMetre);
    Put32(out, 0); // colours used
    Put32(out, 0); // important colours

    for (std::int32_t y = picture.Height() - 1; y >= 0; --y) {
        const Pixel* row = picture.Row(y);
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            out.push_back(static_cast<char>(row[x] & 0xFF));
            out.push_back(static_cast<char>((row[x] >> 8) & 0xFF));
            out.push_back(static_cast<char>((row[x] >> 16) & 0xFF));
        }
        out.append(stride - width * 3, '\0');
    }
    return out;
}

void SaveImageFile(const std::string& path, const std::optional<Bitmap>& picture)
{
    if (picture)
        ReplaceFileContent(path, EncodeBmp(*picture));
}

} // namespace tessograph

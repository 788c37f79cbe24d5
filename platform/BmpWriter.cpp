#include "Bmp.h"
#include "FileReplace.h"
#include "PrintResolution.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessograph {

namespace {

constexpr std::size_t HeadersSize = 14 + 40;

void Put16(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value & 0xFF);
    out[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(std::uint8_t* out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out + 2, value >> 16);
}

std::array<std::uint8_t, HeadersSize> Headers(const Bitmap& picture, std::optional<int> dotsPerInch)
{
    const std::uint32_t pixelsPerMetre = PixelsPerMetre(dotsPerInch.value_or(72));
    // Bitmap keeps the whole file below 2^31 bytes, so 32 bits hold every size here.
    const auto imageSize = static_cast<std::uint32_t>(picture.Stride() * picture.Height());
    std::array<std::uint8_t, HeadersSize> headers {};
    std::uint8_t* out = headers.data();
    out[0] = 'B';
    out[1] = 'M';
    Put32(out + 2, HeadersSize + imageSize);
    Put32(out + 10, HeadersSize); // pixels follow the headers; reserved fields stay 0
    Put32(out + 14, 40);
    Put32(out + 18, static_cast<std::uint32_t>(picture.Width()));
    Put32(out + 22, static_cast<std::uint32_t>(picture.Height())); // positive: bottom to top
    Put16(out + 26, 1); // planes
    Put16(out + 28, 24); // bits per pixel
    Put32(out + 30, 0); // uncompressed
    Put32(out + 34, imageSize);
    Put32(out + 38, pixelsPerMetre);
    Put32(out + 42, pixelsPerMetre); // colours used and important colours stay 0
    return headers;
}

} // namespace

std::uint64_t BmpFileSize(const Bitmap& picture)
{
    return picture.IsEmpty() ? 0 : HeadersSize + picture.Stride() * picture.Height();
}

void WriteBmp(const Bitmap& picture, ByteSink& sink, std::optional<int> dotsPerInch)
{
    if (picture.IsEmpty())
        return;
    const std::array<std::uint8_t, HeadersSize> headers = Headers(picture, dotsPerInch);
    sink.Write(headers);
    // The rows are kept top-down and the file holds them bottom-up: they go out as they
    // stand, last row first, many to a call.
    constexpr std::int32_t RowsPerCall = 1024;
    std::vector<ByteSink::Piece> rows;
    rows.reserve(static_cast<std::size_t>(std::min(RowsPerCall, picture.Height())));
    for (std::int32_t next = picture.Height(); next > 0;) {
        rows.clear();
        for (; next > 0 && rows.size() < static_cast<std::size_t>(RowsPerCall); --next)
            rows.emplace_back(picture.Row(next - 1), picture.Stride());
        sink.Write(rows);
    }
}

void SaveImageFile(const std::string& path, const std::optional<Bitmap>& picture)
{
    if (picture)
        ReplaceFileContent(
            path, BmpFileSize(*picture), [&picture](ByteSink& sink) { WriteBmp(*picture, sink); });
}

} // namespace tessograph

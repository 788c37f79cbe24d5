#include "PngImageData.h"

#include "FastDeflate.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace tessograph {
namespace {

// Every row the same random bytes: deflate finds nothing to repeat within a row, so a block
// that did not start from the bytes before it would cost a whole row more than one stream does.
TEST(PngImageDataTest, BlocksCostAboutWhatOneStreamCostsAndInflateToTheRows)
{
    const std::size_t rowSize = 20001;
    std::mt19937 random(7);
    std::string row(rowSize, '\0');
    for (char& byte : row)
        byte = static_cast<char>(random());
    const std::size_t rows = 4 * RowsPerBlock(rowSize) + 1;
    WorkerPool pool(4);
    std::string stream;
    for (const std::string& piece : DeflateImageData(
             rows, rowSize,
             [&row](std::size_t, std::uint8_t* out) { std::copy(row.begin(), row.end(), out); },
             pool))
        stream += piece;

    std::string raw;
    for (std::size_t y = 0; y < rows; ++y)
        raw += row;
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string oneStream(size, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(oneStream.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  FastDeflateLevel),
        Z_OK);
    EXPECT_LT(stream.size(), size + rowSize / 2);

    std::string inflated(raw.size() + 1, '\0');
    uLongf inflatedSize = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                  reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
        Z_OK);
    inflated.resize(inflatedSize);
    EXPECT_TRUE(inflated == raw) << inflated.size() << " bytes inflated, " << raw.size()
                                 << " put in";
}

} // namespace
} // namespace tessograph

#pragma once

#include "WorkerPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessograph {

// Puts row y of the image data, its filter byte first, into row.
using ImageRowWriter = std::function<void(std::size_t y, std::uint8_t* row)>;

// How many rows of rowSize (at least 1) bytes go into one block of the image data: about a
// mebibyte, so that a large picture has blocks for every core while the cost of starting a block
// stays small. Whole rows, at least one, and never a matter of the thread count, so that the file's
// bytes are the same on any machine.
std::size_t RowsPerBlock(std::size_t rowSize);

// The image data of a PNG file, rows x rowSize bytes, as one zlib stream in pieces to be written
// in order. Each block of RowsPerBlock rows is deflated on its own on the pool, primed with the
// 32 KiB before it, so that the stream stays about as small as one made in a single pass.
// Throws std::bad_alloc when memory runs out and an Error when zlib fails otherwise.
std::vector<std::string> DeflateImageData(
    std::size_t rows, std::size_t rowSize, const ImageRowWriter& writeRow, WorkerPool& pool);

} // namespace tessograph

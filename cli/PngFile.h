#pragma once

#include "WorkerPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessograph {

// The PNG colour types written, with their values in the header.
enum class PngColour : std::uint8_t
{
    Rgb = 2,
    Rgba = 6
};

// Puts the pixels of row y, 8 bits a channel, into pixels.
using PngPixelWriter = std::function<void(std::size_t y, std::uint8_t* pixels)>;

// A PNG file of 8 bits a channel, not interlaced and without row filters, whose image data is
// deflated on the pool with the same bytes for any number of threads. A print resolution in
// dots per inch (1 to MaxDotsPerInch) goes into a pHYs chunk; without one the file has none. A
// picture without pixels gives no bytes at all.
std::string PngFileOf(std::int32_t width, std::int32_t height, PngColour colour,
    std::optional<int> dotsPerInch, const PngPixelWriter& writePixels, WorkerPool& pool);

} // namespace tessograph

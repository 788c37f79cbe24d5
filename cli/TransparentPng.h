#pragma once

#include "TransparentPicture.h"
#include "WorkerPool.h"

#include <optional>
#include <string>

namespace tessograph {

// The PNG file of a transparent picture: 8-bit RGBA, not interlaced, written with the same
// deflate settings, blocks and print resolution as EncodePng. A picture without pixels gives no
// bytes at all.
std::string EncodeTransparentPng(
    const TransparentPicture& picture, std::optional<int> dotsPerInch, WorkerPool& pool);

// The same on the calling thread alone.
std::string EncodeTransparentPng(
    const TransparentPicture& picture, std::optional<int> dotsPerInch = std::nullopt);

} // namespace tessograph

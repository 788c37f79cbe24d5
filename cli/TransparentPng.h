#pragma once

#include "TransparentPicture.h"

#include <string>

namespace tessograph {

// The PNG file of a transparent picture: 8-bit RGBA, not interlaced, written with the same
// speed settings as EncodePng. A picture without pixels gives no bytes at all.
std::string EncodeTransparentPng(const TransparentPicture& picture);

} // namespace tessograph

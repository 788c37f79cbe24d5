#pragma once

#include "Bitmap.h"
#include "PictureFormat.h"
#include "TransparentPicture.h"
#include "WorkerPool.h"

#include <optional>
#include <string>

namespace tessograph {

constexpr const char* StandardOutputName = "standard output";

// The format asked for, else PNG for a name ending in ".png", PDF for one ending in ".pdf" (any
// letter case), else BMP.
PictureFormat PictureFormatFor(const std::optional<PictureFormat>& asked, const std::string& path);

// The type of picture that the name's extension stands for where it is none of those
// PictureFormat has ("JPEG" for "a.JPG"), so that no such file gets a picture of another type.
std::optional<std::string> ForeignPictureType(const std::string& path);

// Writes a picture as BMP or PNG to path, or to standard output for "-", with the print
// resolution when one is given. A file is replaced only once its content is complete, so that
// a failure leaves it as it was. A PNG is encoded on the pool.
void WritePicture(const Bitmap& picture, PictureFormat format, const std::string& path,
    std::optional<int> dotsPerInch, WorkerPool& pool);

// The same for a transparent picture, which only PNG holds.
void WriteTransparentPicture(const TransparentPicture& picture, const std::string& path,
    std::optional<int> dotsPerInch, WorkerPool& pool);

} // namespace tessograph

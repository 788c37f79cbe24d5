#pragma once

#include <optional>
#include <png.h>
#include <string>

namespace tessograph {

// What libpng's callbacks leave for the code around the write: the file so far, and why the
// write failed.
struct PngOutput
{
    std::string Bytes;
    bool OutOfMemory = false;
    // A fixed buffer: libpng leaves by longjmp, past any destructor.
    char Error[200] = {};
};

// libpng's write and info structs for writing into a PngOutput, freed on every way out. Errors
// are recorded in the output and leave by longjmp to the caller's setjmp; warnings are
// dropped, since stderr must hold one line only.
class PngWriteStruct
{
public:
    explicit PngWriteStruct(PngOutput& output);
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;
    ~PngWriteStruct() { png_destroy_write_struct(&m_png, &m_info); }

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

// Sets the header of an 8-bit, not interlaced picture, its print resolution when one is given,
// and the fast settings every picture is written with. Call inside the setjmp that guards the
// write.
void SetPngHeader(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
    int colourType, std::optional<int> dotsPerInch);

// Throws what the failed write recorded: std::bad_alloc, or the Error with libpng's words.
[[noreturn]] void ThrowPngWriteError(const PngOutput& output);

} // namespace tessograph

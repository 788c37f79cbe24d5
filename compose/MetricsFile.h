#pragma once

#include "GlyphMetrics.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tessograph {

// A glyph set's metrics in the text form of a BMFont file: the info, common, page, chars,
// char, kernings and kerning lines with their fields, of which common's lineHeight and base,
// char's id, xoffset, yoffset, xadvance and the field variant=N of our own, and kerning's
// first, second and amount are used; every other field is read and ignored. Ids are code
// points, or Windows-1251 bytes with info's unicode=0 and charset RUSSIAN.
namespace metrics_file {

// A line longer than this is no line of such a file; it is refused rather than held.
inline constexpr std::size_t MostLineBytes = 4096;
// More than any glyph set lists, so that a file can't make the reader hold what it likes.
inline constexpr std::int64_t MostCharacters = 300'000;
inline constexpr std::int64_t MostPairs = 1'000'000;

} // namespace metrics_file

// Reads the file, never holding more of it than a line. Throws an Error naming the file,
// and the line where one is at fault.
GlyphMetrics ReadMetricsFile(const std::string& path);

// The same for a file's bytes, named name in the errors.
GlyphMetrics ParseMetrics(std::string_view bytes, const std::string& name);

} // namespace tessograph

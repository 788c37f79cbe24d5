#pragma once

namespace tessograph {

// The deflate level every picture is written with, PNG and PDF alike. Pictures of text are large
// flat areas and repeated strokes: at a low level and without PNG's row filters, deflate's
// matches find them about four times faster than at the libraries' defaults, for a file a few
// percent larger.
inline constexpr int FastDeflateLevel = 2;

} // namespace tessograph

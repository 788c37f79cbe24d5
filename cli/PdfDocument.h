#pragma once

#include "Bitmap.h"
#include "ByteSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessograph {

// A picture's pixels deflated as a page's image holds them: made apart from the document, so
// that pages can be deflated side by side and added in order.
struct PdfImage
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string Deflated;
};

// The pixels go in as 8-bit RGB, deflated at the fast level the PNG files have, which suits
// flat colours and sharp edges; the same picture gives the same bytes. A picture without pixels
// gives an image without data, which no page takes.
PdfImage DeflatePdfImage(const Bitmap& picture);

// A PDF file of pictures, one to a page, written to a sink as the pages are added, so that
// nothing of a page stays in memory once the next one comes, whatever the page count. A page is
// its picture alone, sized by the picture's print resolution (a pixel is 72 / dpi points), and
// shows it at exactly its pixel grid: the pixels go in unresampled as 8-bit RGB, marked not to be
// smoothed when a viewer enlarges them. Nothing of the time or the machine goes into the file: the
// same pages give the same bytes.
class PdfDocument
{
public:
    // The longest side a PDF page can have, in points.
    static constexpr int MaxPagePoints = 14400;
    static constexpr int PointsPerInch = 72;

    // The most pixels a page's side can have at a print resolution.
    static constexpr std::int64_t MaxPagePixels(int dotsPerInch)
    {
        return std::int64_t { dotsPerInch } * MaxPagePoints / PointsPerInch;
    }

    // The sink takes the file's bytes; it must outlive the document.
    explicit PdfDocument(ByteSink& out);
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // dotsPerInch: 1 to MaxDotsPerInch. Throws an Error for a picture without pixels and for one
    // larger than a page can take, before anything of the page is written; throws what the
    // sink throws. After an error from the sink the file is unfinished and takes nothing more.
    void AddPage(const PdfImage& image, int dotsPerInch);

    // Ends the file, once; no page can be added after. Throws an Error for a document without
    // pages, and what the sink throws.
    void Finish();

private:
    std::string PageBeingMade() const;
    // Where an object starts; objects are numbered from 1.
    void StartObject(int number);
    // Writes the text gathered so far, then the bytes given.
    void Emit(ByteSink::Piece bytes = {});

    ByteSink& m_out;
    std::uint64_t m_written = 0;
    // What goes out with the next write: the objects' text between the streams' data.
    std::string m_text;
    // Each object's offset in the file, by its number less one.
    std::vector<std::uint64_t> m_offsets;
    int m_pages = 0;
    bool m_finished = false;
};

// A side of the given pixels, in points at the resolution, as the file gives it: to four
// decimals, without trailing zeros.
std::string PdfPoints(std::int64_t pixels, int dotsPerInch);

} // namespace tessograph

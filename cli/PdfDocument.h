#pragma once

#include "Bitmap.h"
#include "ByteSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessograph {

// A PDF file of pictures, one to a page, written to a sink as the pages are added, so that
// nothing of a page stays in memory once the next one comes, whatever the page count. A page is
// its picture alone, sized by the picture's print resolution (a pixel is 72 / dpi points), and
// shows it at exactly its pixel grid: the pixels go in unresampled as 8-bit RGB, marked not to be
// smoothed when a viewer enlarges them, and deflated at the fast level the PNG files have, which
// suits flat colours and sharp edges. Nothing of the time or the machine goes into the file: the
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
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // dotsPerInch: 1 to MaxDotsPerInch. Throws an Error for a picture without pixels and for one
    // larger than a page can take, before anything of the page is written; throws what the
    // sink throws. After an error from the sink the file is unfinished and takes nothing more.
    void AddPage(const Bitmap& picture, int dotsPerInch);

    // Ends the file, once; no page can be added after. Throws an Error for a document without
    // pages, and what the sink throws.
    void Finish();

private:
    struct Compressor;

    std::string PageBeingMade() const;
    // Where an object starts; objects are numbered from 1.
    void StartObject(int number);
    // Writes the text gathered so far, then the bytes given.
    void Emit(ByteSink::Piece bytes = {});
    // The picture's rows as one deflated stream, in chunks.
    void WritePixels(const Bitmap& picture);
    // One call of deflate, after writing the chunk out where it is full.
    int Deflate(int flush);

    ByteSink& m_out;
    std::uint64_t m_written = 0;
    // What goes out with the next write: the objects' text between the streams' data.
    std::string m_text;
    // Each object's offset in the file, by its number less one.
    std::vector<std::uint64_t> m_offsets;
    std::unique_ptr<Compressor> m_compressor;
    // A row of the picture in the file's order of colours.
    std::vector<std::uint8_t> m_row;
    int m_pages = 0;
    bool m_finished = false;
};

// A side of the given pixels, in points at the resolution, as the file gives it: to four
// decimals, without trailing zeros.
std::string PdfPoints(std::int64_t pixels, int dotsPerInch);

} // namespace tessograph

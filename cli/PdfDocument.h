#pragma once

#include "Bitmap.h"
#include "ByteSink.h"
#include "CairoLibrary.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tessograph {

// A PDF file of pictures, one to a page, added in order. A page is its picture alone, sized
// by the picture's print resolution (a pixel is 72 / dpi points), and shows it at exactly its
// pixel grid: the pixels go in unresampled, marked not to be smoothed when a viewer enlarges
// them, and compressed without loss (deflate, cairo's default), which suits flat colours and
// sharp edges. cairo writes each page as it is shown; the file gathers in memory, compressed,
// until it is finished, since its size is known only then. Converted pixels are held for one
// page at a time. A page whose size differs from the one before it can lose up to a point at
// its right and bottom edges, as cairo 1.16 cuts such a page to whole points.
class PdfDocument
{
public:
    // cairo's limit on a picture's side.
    static constexpr std::int32_t MaxPageSide = 32767;

    // Loads cairo. Throws an Error when it can't be loaded.
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // dotsPerInch: 1 to MaxDotsPerInch. Throws an Error for a picture without pixels, one
    // larger than cairo takes (32767 pixels a side), and for what cairo reports.
    void AddPage(const Bitmap& picture, int dotsPerInch);

    // Ends the document, once; no page can be added after. Throws an Error for a document
    // without pages and for what cairo reports.
    void Finish();

    // The finished file's size, and its bytes, in pieces.
    std::uint64_t FileSize() const;
    void WriteFile(ByteSink& sink) const;

    // Finishes the document and writes the file through ReplaceFileContent, so that any
    // failure leaves an existing file as it was.
    void Save(const std::string& path);

private:
    struct Output;

    static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length);
    // Throws for a status other than success, the message led by what was being made.
    void Check(cairo_status_t status, const std::string& making) const;
    std::string PageBeingMade() const;
    // Sizes in points. The document is made with its first page's size, and later sizes are
    // set only where they change.
    void StartPage(double width, double height);

    CairoLibrary m_cairo;
    std::unique_ptr<Output> m_output;
    cairo_surface_t* m_document = nullptr;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    int m_pages = 0;
    bool m_finished = false;
};

} // namespace tessograph

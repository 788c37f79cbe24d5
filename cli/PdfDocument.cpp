#include "PdfDocument.h"

#include "Error.h"
#include "FileReplace.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <vector>

namespace tessograph {

namespace {

// cairo refuses larger image surfaces.

constexpr double PointsPerInch = 72;

constexpr std::size_t OutputBlockSize = std::size_t { 1 } << 20;

} // namespace

// The file as cairo writes it, in blocks, so that growing it never copies what it holds.
struct PdfDocument::Output
{
    std::vector<std::unique_ptr<std::uint8_t[]>> Blocks;
    std::size_t LastBlockUsed = 0;
    std::uint64_t Size = 0;
    bool OutOfMemory = false;
};

PdfDocument::PdfDocument()
    : m_cairo(LoadCairoLibrary(CairoLibraryFile))
    , m_output(std::make_unique<Output>())
{ }

PdfDocument::~PdfDocument()
{
    if (m_document)
        m_cairo.cairo_surface_destroy(m_document);
}

cairo_status_t PdfDocument::Append(void* closure, const unsigned char* data, unsigned int length)
{
    auto& output = *static_cast<Output*>(closure);
    // No exception may pass through cairo.
    try {
        while (length > 0) {
            if (output.Blocks.empty() || output.LastBlockUsed == OutputBlockSize) {
                output.Blocks.push_back(
                    std::make_unique_for_overwrite<std::uint8_t[]>(OutputBlockSize));
                output.LastBlockUsed = 0;
            }
            const std::size_t count
                = std::min<std::size_t>(length, OutputBlockSize - output.LastBlockUsed);
            std::memcpy(output.Blocks.back().get() + output.LastBlockUsed, data, count);
            output.LastBlockUsed += count;
            output.Size += count;
            data += count;
            length -= static_cast<unsigned int>(count);
        }
    } catch (const std::bad_alloc&) {
        output.OutOfMemory = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

void PdfDocument::Check(cairo_status_t status, const std::string& making) const
{
    if (status == CAIRO_STATUS_SUCCESS)
        return;
    // As the other writers tell it, so that main reports it as it reports any lack of memory.
    if (status == CAIRO_STATUS_NO_MEMORY || m_output->OutOfMemory)
        throw std::bad_alloc();
    throw Error(making + ": " + m_cairo.cairo_status_to_string(status));
}

std::string PdfDocument::PageBeingMade() const
{
    return "Cannot make page " + std::to_string(m_pages + 1) + " of the PDF file";
}

void PdfDocument::StartPage(double width, double height)
{
    if (m_document == nullptr) {
        m_document
            = m_cairo.cairo_pdf_surface_create_for_stream(Append, m_output.get(), width, height);
        const cairo_status_t status = m_cairo.cairo_surface_status(m_document);
        if (status != CAIRO_STATUS_SUCCESS) {
            m_cairo.cairo_surface_destroy(m_document);
            m_document = nullptr;
            Check(status, PageBeingMade());
        }
    } else if (width != m_pageWidth || height != m_pageHeight) {
        // cairo 1.16 cuts the page whose size is set here to whole points: its right and bottom
        // edges can lose up to a point. Pages of the size before them, as the pages of one
        // paper are, keep all of it.
        m_cairo.cairo_pdf_surface_set_size(m_document, width, height);
    }
    m_pageWidth = width;
    m_pageHeight = height;
}

void PdfDocument::AddPage(const Bitmap& picture, int dotsPerInch)
{
    assert(!m_finished);
    const std::int32_t width = picture.Width();
    const std::int32_t height = picture.Height();
    if (picture.IsEmpty())
        throw Error(PageBeingMade() + ": a picture without pixels can't be a page");
    if (width > MaxPageSide || height > MaxPageSide)
        throw Error(PageBeingMade() + ": " + std::to_string(width) + " x " + std::to_string(height)
            + " pixels are more than the " + std::to_string(MaxPageSide)
            + " a side that cairo takes");

    // cairo takes 32-bit pixels, 0x00RRGGBB in the machine's byte order.
    const int stride = m_cairo.cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const std::size_t wordsPerRow = static_cast<std::size_t>(stride) / 4;
    const auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(
        wordsPerRow * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = picture.Row(y);
        std::uint32_t* out = pixels.get() + wordsPerRow * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < width; ++x, in += Bitmap::BytesPerPixel)
            out[x] = std::uint32_t { in[0] } | std::uint32_t { in[1] } << 8
                | std::uint32_t { in[2] } << 16;
    }

    // Finished before the pixels go, so that cairo keeps no hold on them: what it still needs,
    // it has copied by then.
    const auto releaseImage = [this](cairo_surface_t* image) {
        m_cairo.cairo_surface_finish(image);
        m_cairo.cairo_surface_destroy(image);
    };
    const std::unique_ptr<cairo_surface_t, decltype(releaseImage)> image(
        m_cairo.cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.get()),
            CAIRO_FORMAT_RGB24, width, height, stride),
        releaseImage);
    Check(m_cairo.cairo_surface_status(image.get()), PageBeingMade());

    const double scale = PointsPerInch / dotsPerInch;
    StartPage(width * scale, height * scale);
    const std::unique_ptr<cairo_t, decltype(m_cairo.cairo_destroy)> context(
        m_cairo.cairo_create(m_document), m_cairo.cairo_destroy);
    m_cairo.cairo_scale(context.get(), scale, scale);
    m_cairo.cairo_set_source_surface(context.get(), image.get(), 0, 0);
    // Shown as square pixels, not smoothed, wherever a viewer enlarges the page.
    m_cairo.cairo_pattern_set_filter(m_cairo.cairo_get_source(context.get()), CAIRO_FILTER_NEAREST);
    m_cairo.cairo_paint(context.get());
    m_cairo.cairo_show_page(context.get());
    Check(m_cairo.cairo_status(context.get()), PageBeingMade());
    Check(m_cairo.cairo_surface_status(m_document), PageBeingMade());
    ++m_pages;
}

void PdfDocument::Finish()
{
    assert(!m_finished);
    m_finished = true;
    if (m_pages == 0)
        throw Error("Cannot make the PDF file: it has no page");
    m_cairo.cairo_surface_finish(m_document);
    Check(m_cairo.cairo_surface_status(m_document), "Cannot make the PDF file");
}

std::uint64_t PdfDocument::FileSize() const
{
    assert(m_finished);
    return m_output->Size;
}

void PdfDocument::WriteFile(ByteSink& sink) const
{
    assert(m_finished);
    std::vector<ByteSink::Piece> pieces;
    pieces.reserve(m_output->Blocks.size());
    for (const auto& block : m_output->Blocks)
        pieces.emplace_back(block.get(),
            &block == &m_output->Blocks.back() ? m_output->LastBlockUsed : OutputBlockSize);
    sink.Write(pieces);
}

void PdfDocument::Save(const std::string& path)
{
    Finish();
    ReplaceFileContent(path, FileSize(), [this](ByteSink& sink) { WriteFile(sink); });
}

} // namespace tessograph

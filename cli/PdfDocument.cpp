#include "PdfDocument.h"

#include "Error.h"
#include "FastDeflate.h"

#include <cassert>
#include <cstdio>
#include <new>
#include <zlib.h>

namespace tessograph {

namespace {

// The two objects every file has come first; each page then adds its own, in this order.
constexpr int CatalogObject = 1;
constexpr int PageTreeObject = 2;
constexpr int FirstPageObject = 3;
enum PageObject
{
    Page,
    Contents,
    Image,
    ImageLength,
    ObjectsPerPage
};

// Large enough that a page's stream goes out in a few writes, small beside the page.
constexpr std::size_t ChunkSize = 256 << 10;

// The version whose features the file uses (images, deflate) is older; this one is what every
// reader takes. The comment's bytes above 127 tell file transfers that the file is binary.
constexpr const char* FileHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

std::string Reference(int object)
{
    return std::to_string(object) + " 0 R";
}

} // namespace

// One deflate stream for the whole document, reset for each page, so that its tables are
// allocated once.
struct PdfDocument::Compressor
{
    Compressor()
    {
        // zlib's other defaults, as libpng takes them for pictures without row filters.
        if (deflateInit2(&Stream, FastDeflateLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    ~Compressor() { deflateEnd(&Stream); }

    z_stream Stream {};
    std::unique_ptr<std::uint8_t[]> Chunk
        = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkSize);
};

PdfDocument::PdfDocument(ByteSink& out)
    : m_out(out)
    , m_compressor(std::make_unique<Compressor>())
{ }

PdfDocument::~PdfDocument() = default;

std::string PdfDocument::PageBeingMade() const
{
    return "Cannot make page " + std::to_string(m_pages + 1) + " of the PDF file";
}

void PdfDocument::StartObject(int number)
{
    const auto index = static_cast<std::size_t>(number - 1);
    if (m_offsets.size() <= index)
        m_offsets.resize(index + 1);
    m_offsets[index] = m_written + m_text.size();
    m_text += std::to_string(number) + " 0 obj\n";
}

void PdfDocument::Emit(ByteSink::Piece bytes)
{
    const ByteSink::Piece pieces[]
        = { { reinterpret_cast<const std::uint8_t*>(m_text.data()), m_text.size() }, bytes };
    m_out.Write(pieces);
    m_written += m_text.size() + bytes.size();
    m_text.clear();
}

int PdfDocument::Deflate(int flush)
{
    z_stream& stream = m_compressor->Stream;
    if (stream.avail_out == 0) {
        Emit({ m_compressor->Chunk.get(), ChunkSize });
        stream.next_out = m_compressor->Chunk.get();
        stream.avail_out = ChunkSize;
    }
    const int result = deflate(&stream, flush);
    // With room for output, deflate always makes progress on a stream set up right.
    assert(result == Z_OK || result == Z_STREAM_END);
    return result;
}

void PdfDocument::WritePixels(const Bitmap& picture)
{
    z_stream& stream = m_compressor->Stream;
    deflateReset(&stream);
    stream.next_out = m_compressor->Chunk.get();
    stream.avail_out = ChunkSize;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width()) * Bitmap::BytesPerPixel;
    m_row.resize(rowBytes);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        // The rows are stored blue, green, red, as a BMP file has them.
        const std::uint8_t* in = picture.Row(y);
        std::uint8_t* out = m_row.data();
        for (std::size_t x = 0; x < rowBytes; x += Bitmap::BytesPerPixel) {
            out[x] = in[x + 2];
            out[x + 1] = in[x + 1];
            out[x + 2] = in[x];
        }
        stream.next_in = m_row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        while (stream.avail_in > 0)
            Deflate(Z_NO_FLUSH);
    }
    while (Deflate(Z_FINISH) != Z_STREAM_END) { }
    Emit({ m_compressor->Chunk.get(), ChunkSize - stream.avail_out });
}

void PdfDocument::AddPage(const Bitmap& picture, int dotsPerInch)
{
    assert(!m_finished);
    const std::int32_t width = picture.Width();
    const std::int32_t height = picture.Height();
    if (picture.IsEmpty())
        throw Error(PageBeingMade() + ": a picture without pixels can't be a page");
    if (width > MaxPagePixels(dotsPerInch) || height > MaxPagePixels(dotsPerInch))
        throw Error(PageBeingMade() + ": " + std::to_string(width) + " x " + std::to_string(height)
            + " pixels at " + std::to_string(dotsPerInch) + " dpi are more than the "
            + std::to_string(MaxPagePoints) + " points a side that a PDF page can take");

    if (m_pages == 0)
        m_text += FileHeader;
    const int first = FirstPageObject + ObjectsPerPage * m_pages;
    const std::string pageWidth = PdfPoints(width, dotsPerInch);
    const std::string pageHeight = PdfPoints(height, dotsPerInch);

    StartObject(first + Page);
    m_text += "<< /Type /Page /Parent " + Reference(PageTreeObject) + " /MediaBox [0 0 " + pageWidth
        + " " + pageHeight + "] /Resources << /XObject << /P " + Reference(first + Image)
        + " >> >> /Contents " + Reference(first + Contents) + " >>\nendobj\n";

    // The image's unit square stretched over the whole page.
    const std::string drawing = "q " + pageWidth + " 0 0 " + pageHeight + " 0 0 cm /P Do Q";
    StartObject(first + Contents);
    m_text += "<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing
        + "\nendstream\nendobj\n";

    // The length is known only once the stream is written, so it follows as an object of its own.
    StartObject(first + Image);
    m_text += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height "
        + std::to_string(height)
        + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate false /Filter /FlateDecode "
          "/Length "
        + Reference(first + ImageLength) + " >>\nstream\n";
    const std::uint64_t streamStart = m_written + m_text.size();
    WritePixels(picture);
    const std::uint64_t streamLength = m_written - streamStart;
    m_text += "\nendstream\nendobj\n";
    StartObject(first + ImageLength);
    m_text += std::to_string(streamLength) + "\nendobj\n";
    Emit();
    ++m_pages;
}

void PdfDocument::Finish()
{
    assert(!m_finished);
    m_finished = true;
    if (m_pages == 0)
        throw Error("Cannot make the PDF file: it has no page");

    StartObject(PageTreeObject);
    m_text += "<< /Type /Pages /Count " + std::to_string(m_pages) + " /Kids [\n";
    for (int page = 0; page < m_pages; ++page)
        m_text += Reference(FirstPageObject + ObjectsPerPage * page) + "\n";
    m_text += "] >>\nendobj\n";
    StartObject(CatalogObject);
    m_text += "<< /Type /Catalog /Pages " + Reference(PageTreeObject) + " >>\nendobj\n";

    const std::uint64_t table = m_written + m_text.size();
    const std::size_t objects = m_offsets.size() + 1;
    m_text += "xref\n0 " + std::to_string(objects) + "\n0000000000 65535 f \n";
    // Every entry is 20 bytes, its line break included.
    char entry[21];
    for (const std::uint64_t offset : m_offsets) {
        std::snprintf(
            entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        m_text += entry;
    }
    m_text += "trailer\n<< /Size " + std::to_string(objects) + " /Root " + Reference(CatalogObject)
        + " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    Emit();
}

std::string PdfPoints(std::int64_t pixels, int dotsPerInch)
{
    // Ten-thousandths of a point, rounded to the nearest.
    const std::int64_t scaled
        = (pixels * PdfDocument::PointsPerInch * 20000 + dotsPerInch) / (2 * dotsPerInch);
    std::string text = std::to_string(scaled / 10000);
    std::int64_t fraction = scaled % 10000;
    if (fraction == 0)
        return text;
    int digits = 4;
    for (; fraction % 10 == 0; fraction /= 10)
        --digits;
    const std::string shown = std::to_string(fraction);
    return text + "." + std::string(static_cast<std::size_t>(digits) - shown.size(), '0') + shown;
}

} // namespace tessograph

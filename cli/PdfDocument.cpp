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

// The deflated pixels grow by this much at a time: a page's stream in a few steps.
constexpr std::size_t ChunkSize = 256 << 10;

// The version whose features the file uses (images, deflate) is older; this one is what every
// reader takes. The comment's bytes above 127 tell file transfers that the file is binary.
constexpr const char* FileHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

std::string Reference(int object)
{
    return std::to_string(object) + " 0 R";
}

// A deflate stream freed on every way out.
class Deflater
{
public:
    Deflater()
    {
        // zlib's other defaults, as PNG files take them for pictures without row filters.
        if (deflateInit2(&m_stream, FastDeflateLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY)
            != Z_OK)
            throw std::bad_alloc();
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() { deflateEnd(&m_stream); }

    // Deflates the bytes onto the end of out, growing it as it fills; finish ends the stream.
    // Between the calls of one stream nothing else changes out.
    void Deflate(const std::uint8_t* bytes, std::size_t size, std::string& out, bool finish)
    {
        m_stream.next_in = const_cast<std::uint8_t*>(bytes);
        m_stream.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (m_stream.avail_out == 0) {
                const std::size_t used = out.size();
                out.resize(used + ChunkSize);
                m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
                m_stream.avail_out = ChunkSize;
            }
            const int result = deflate(&m_stream, finish ? Z_FINISH : Z_NO_FLUSH);
            // With room for output, deflate always makes progress on a stream set up right.
            assert(result == Z_OK || result == Z_STREAM_END);
            if (finish ? result == Z_STREAM_END : m_stream.avail_in == 0)
                break;
        }
        // The room not written into is the end of out.
        if (finish)
            out.resize(out.size() - m_stream.avail_out);
    }

private:
    z_stream m_stream {};
};

} // namespace

PdfImage DeflatePdfImage(const Bitmap& picture)
{
    PdfImage image { picture.Width(), picture.Height(), {} };
    // No page takes it, so nothing of it is made.
    if (picture.IsEmpty())
        return image;
    Deflater deflater;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width()) * Bitmap::BytesPerPixel;
    std::vector<std::uint8_t> row(rowBytes);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        picture.CopyRowAsRgb(y, row.data());
        deflater.Deflate(row.data(), rowBytes, image.Deflated, false);
    }
    deflater.Deflate(nullptr, 0, image.Deflated, true);
    return image;
}

PdfDocument::PdfDocument(ByteSink& out)
    : m_out(out)
{ }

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

void PdfDocument::AddPage(const PdfImage& image, int dotsPerInch)
{
    assert(!m_finished);
    const std::int32_t width = image.Width;
    const std::int32_t height = image.Height;
    if (width == 0 || height == 0)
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
    Emit({ reinterpret_cast<const std::uint8_t*>(image.Deflated.data()), image.Deflated.size() });
    m_text += "\nendstream\nendobj\n";
    StartObject(first + ImageLength);
    m_text += std::to_string(image.Deflated.size()) + "\nendobj\n";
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

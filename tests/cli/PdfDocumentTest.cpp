#include "PdfDocument.h"

#include "BmpBytes.h"
#include "ErrorOf.h"
#include "FileReplace.h"
#include "GlyphFolder.h"
#include "PdfPages.h"
#include "PdfReadBack.h"
#include "PictureComparison.h"
#include "TestFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

struct Page
{
    Bitmap Picture;
    int DotsPerInch;
};

// The file as the document writes it.
std::string DocumentOf(const std::vector<Page>& pages)
{
    StringSink sink;
    PdfDocument document(sink);
    for (const Page& page : pages)
        document.AddPage(DeflatePdfImage(page.Picture), page.DotsPerInch);
    document.Finish();
    return sink.Bytes();
}

// Saved where qpdf and poppler can read it, and found clean by qpdf.
std::string SavedDocument(const TemporaryFolder& folder, const std::vector<Page>& pages)
{
    const std::string path = folder.PathOf("document.pdf");
    WriteFileBytes(path, DocumentOf(pages));
    ExpectCleanPdf(path);
    return path;
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(PdfDocumentTest, PagesAreSizedByTheirPicturesAndResolutions)
{
    const TemporaryFolder folder;
    // An A5 page at 300 dpi, then pages of other sizes and resolutions, so that one size taken
    // for all, or a page lost, shows; at 7 dpi a side is no whole number of points.
    const std::string path = SavedDocument(folder,
        { { PatternGlyph(1748, 2480, 0x10), 300 }, { PatternGlyph(37, 23, 0x20), 72 },
            { PatternGlyph(50, 64, 0x30), 96 }, { PatternGlyph(10, 3, 0x40), 7 } });
    const std::vector<PointSize> sizes = PageSizesOf(path);
    const PointSize expected[]
        = { { 419.52, 595.2 }, { 37, 23 }, { 37.5, 48 }, { 102.857, 30.857 } };
    ASSERT_EQ(sizes.size(), std::size(expected));
    for (std::size_t page = 0; page < sizes.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_NEAR(sizes[page].Width, expected[page].Width, 0.005);
        EXPECT_NEAR(sizes[page].Height, expected[page].Height, 0.005);
    }

    // One image a page, at its own pixel size, lossless and not to be smoothed.
    const std::string images = OutputOf("pdfimages -list '" + path + "'");
    const std::regex imageLine(
        R"(\n +(\d+) +\d+ +image +(\d+) +(\d+) +rgb +3 +8 +(\w+) +(\w+) +\d+ +\d+ +(\d+) +(\d+))");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(images.begin(), images.end(), imageLine);
         match != std::sregex_iterator(); ++match) {
        const std::smatch& m = *match;
        found.push_back(m[1].str() + ": " + m[2].str() + " x " + m[3].str() + " " + m[4].str()
            + " interpolate " + m[5].str() + " at " + m[6].str() + " x " + m[7].str() + " ppi");
    }
    EXPECT_EQ(found,
        (std::vector<std::string> { "1: 1748 x 2480 image interpolate no at 300 x 300 ppi",
            "2: 37 x 23 image interpolate no at 72 x 72 ppi",
            "3: 50 x 64 image interpolate no at 96 x 96 ppi",
            "4: 10 x 3 image interpolate no at 7 x 7 ppi" }))
        << images;
}

// Widths 1 to 4 give each amount of BMP row padding; the tones tell the pages apart, and a
// page holding another's pixels, or its own in the wrong order or colours, would show.
TEST(PdfDocumentTest, PagesHoldTheirPicturesPixelForPixel)
{
    const TemporaryFolder folder;
    const std::vector<Page> pages
        = { { PatternGlyph(5, 3, 0x40), 72 }, { PatternGlyph(4, 7, 0x80), 144 },
              { PatternGlyph(1, 2, 0xC0), 72 }, { PatternGlyph(6, 6, 0xF0), 300 } };
    const std::string path = SavedDocument(folder, pages);
    const std::vector<Bitmap> images = ImagesOf(path, folder);
    ASSERT_EQ(images.size(), pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_TRUE(SamePicture(images[page], pages[page].Picture));
    }
}

// Drawn at its own resolution, a page is its picture edge to edge, also where its size in
// points is no whole number. One colour a page, since the renderer may place a pixel's edges
// a little either way.
TEST(PdfDocumentTest, PicturesCoverTheirPages)
{
    const TemporaryFolder folder;
    const std::vector<Page> pages = { { Bitmap(30, 20, OpaquePixel(0x12, 0x9A, 0xE4)), 150 },
        { Bitmap(30, 20, OpaquePixel(0xE4, 0x12, 0x9A)), 150 },
        { Bitmap(10, 3, OpaquePixel(0x9A, 0xE4, 0x12)), 7 } };
    const std::string path = SavedDocument(folder, pages);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_TRUE(
            SamePicture(RenderedPage(path, static_cast<int>(page + 1), pages[page].DotsPerInch),
                pages[page].Picture));
    }
}

// Pixels that deflate can't shrink make streams of several output chunks each. Written to a
// file as the pages come, the document is the same bytes as another of the same pages, whole.
TEST(PdfDocumentTest, LargeStreamsAreWrittenWholeAndTheSameEveryTime)
{
    Bitmap noise(900, 800);
    std::uint32_t state = 12345;
    for (std::int32_t y = 0; y < noise.Height(); ++y)
        for (std::int32_t x = 0; x < noise.Width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.Set(x, y, OpaquePixel(state >> 24, state >> 16, state >> 8));
        }
    const std::vector<Page> pages
        = { { noise, 300 }, { PatternGlyph(40, 30, 0x90), 300 }, { noise, 300 } };
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("noise.pdf");
    FileReplacement file(path);
    PdfDocument document(file.Content());
    for (const Page& page : pages)
        document.AddPage(DeflatePdfImage(page.Picture), page.DotsPerInch);
    document.Finish();
    file.Commit();

    const std::string saved = ReadFileBytes(path);
    EXPECT_GT(saved.size(), 4u << 20);
    EXPECT_TRUE(saved == DocumentOf(pages));
    ExpectCleanPdf(path);
    const std::vector<Bitmap> images = ImagesOf(path, folder);
    ASSERT_EQ(images.size(), pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_TRUE(SamePicture(images[page], pages[page].Picture));
    }
}

// Read from the bytes, so that a reader's repairs can't hide a wrong offset or length: each
// object stands where the table says, and each stream ends where its length says.
TEST(PdfDocumentTest, CrossReferenceAndLengthsAreExact)
{
    const std::string file = DocumentOf({ { PatternGlyph(5, 3, 0x40), 72 },
        { Bitmap(300, 200, OpaquePixel(1, 2, 3)), 150 }, { PatternGlyph(1, 1, 0x50), 72 } });

    std::smatch end;
    ASSERT_TRUE(std::regex_search(file, end, std::regex(R"(startxref\n(\d+)\n%%EOF\n$)")));
    const std::size_t table = std::stoul(end[1]);
    std::smatch head;
    const std::string fromTable = file.substr(table);
    ASSERT_TRUE(std::regex_search(fromTable, head, std::regex(R"(^xref\n0 (\d+)\n)")));
    const int objects = std::stoi(head[1]);
    std::vector<std::size_t> offsets(static_cast<std::size_t>(objects));
    for (int object = 0; object < objects; ++object) {
        const std::string entry
            = fromTable.substr(static_cast<std::size_t>(head.length(0)) + 20 * object, 20);
        ASSERT_EQ(entry.size(), 20u);
        EXPECT_EQ(entry.substr(10), object == 0 ? " 65535 f \n" : " 00000 n \n") << object;
        offsets[static_cast<std::size_t>(object)] = std::stoul(entry.substr(0, 10));
        if (object > 0) {
            EXPECT_EQ(file.substr(offsets[static_cast<std::size_t>(object)],
                          std::to_string(object).size() + 7),
                std::to_string(object) + " 0 obj\n")
                << object;
        }
    }
    EXPECT_NE(
        fromTable.find("trailer\n<< /Size " + std::to_string(objects) + " "), std::string::npos);

    // A length given in the dictionary, or as an object of its own.
    const std::regex streamStart(R"(/Length (\d+)( 0 R)? >>\nstream\n)");
    int streams = 0;
    for (auto match = std::sregex_iterator(file.begin(), file.end(), streamStart);
         match != std::sregex_iterator(); ++match, ++streams) {
        const std::smatch& m = *match;
        std::size_t length = std::stoul(m[1]);
        if (m[2].matched) {
            const std::size_t at = offsets.at(length);
            const std::size_t value = file.find('\n', at) + 1;
            length = std::stoul(file.substr(value, file.find('\n', value) - value));
        }
        const auto data = static_cast<std::size_t>(m.position(0) + m.length(0));
        EXPECT_EQ(file.substr(data + length, 11), "\nendstream\n") << "stream " << streams;
    }
    EXPECT_EQ(streams, 6) << "a drawing and an image a page";
}

TEST(PdfDocumentTest, PagesLargerThanAPdfPageAreRefusedByNumber)
{
    StringSink sink;
    PdfDocument document(sink);
    // 200 inches a side at the page's resolution: 14400 points.
    document.AddPage(DeflatePdfImage(PatternGlyph(14400, 1, 0x50)), 72);
    document.AddPage(DeflatePdfImage(PatternGlyph(1, 60000, 0x58)), 300);
    const std::size_t written = sink.Bytes().size();
    EXPECT_EQ(ErrorOf([&] { document.AddPage(DeflatePdfImage(Bitmap(14401, 1)), 72); }),
        "Cannot make page 3 of the PDF file: 14401 x 1 pixels at 72 dpi are more than the 14400 "
        "points a side that a PDF page can take");
    EXPECT_EQ(ErrorOf([&] { document.AddPage(DeflatePdfImage(Bitmap(1, 60001)), 300); }),
        "Cannot make page 3 of the PDF file: 1 x 60001 pixels at 300 dpi are more than the 14400 "
        "points a side that a PDF page can take");
    EXPECT_EQ(ErrorOf([&] { document.AddPage(DeflatePdfImage(Bitmap(0, 5)), 72); }),
        "Cannot make page 3 of the PDF file: a picture without pixels can't be a page");
    EXPECT_EQ(sink.Bytes().size(), written) << "a refused page writes nothing";
    document.AddPage(DeflatePdfImage(PatternGlyph(3, 3, 0x60)), 72);
    document.Finish();

    const TemporaryFolder folder;
    const std::string path = folder.PathOf("document.pdf");
    WriteFileBytes(path, sink.Bytes());
    ExpectCleanPdf(path);
    const std::vector<PointSize> sizes = PageSizesOf(path);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_DOUBLE_EQ(sizes[0].Width, 14400);
    EXPECT_DOUBLE_EQ(sizes[1].Height, 14400);
    EXPECT_DOUBLE_EQ(sizes[2].Width, 3);
}

// Ten-thousandths of a point, rounded half up; whole numbers without a decimal point.
TEST(PdfDocumentTest, PointsHaveAtMostFourDecimals)
{
    struct PointsCase
    {
        const char* Name;
        std::int64_t Pixels;
        int DotsPerInch;
        const char* Points;
    };
    const PointsCase cases[] = {
        { "whole", 300, 300, "72" },
        { "A5 width at 300 dpi", 1748, 300, "419.52" },
        { "repeating", 10, 7, "102.8571" },
        { "a half rounded up", 1, 256, "0.2813" },
        { "below one, with a leading zero", 1, 2400, "0.03" },
        { "the largest side", 60000, 300, "14400" },
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PdfPoints(c.Pixels, c.DotsPerInch), c.Points);
    }
}

// Through the sink that the program writes with, on one thread and on several: whatever stops
// the document, an old file keeps its bytes and nothing is left beside it.
TEST(PdfPagesTest, FailureLeavesTheOldFileAsItWas)
{
    struct FailureCase
    {
        const char* Name;
        mode_t Mode;
        std::function<void(const std::string& path, WorkerPool& pool)> Write;
        std::string Message;
    };
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("old.pdf");
    const FailureCase cases[] = {
        { "a document without pages", 0644,
            [](const std::string& target, WorkerPool& pool) {
                PdfPages(target, 1, 72, pool).Finish();
            },
            "Cannot make the PDF file: it has no page" },
        { "a page refused after one written", 0644,
            [](const std::string& target, WorkerPool& pool) {
                PdfPages pages(target, 3, 72, pool);
                Bitmap first = PatternGlyph(8, 8, 0x70);
                Bitmap tooWide(14401, 1);
                Bitmap last = PatternGlyph(8, 8, 0x70);
                pages.AddPage(first);
                pages.AddPage(tooWide);
                pages.AddPage(last);
                pages.Finish();
            },
            "Cannot make page 2 of the PDF file: 14401 x 1 pixels at 72 dpi are more than the "
            "14400 points a side that a PDF page can take" },
        { "a read-only file", 0444,
            [](const std::string& target, WorkerPool& pool) {
                PdfPages pages(target, 1, 72, pool);
                pages.Finish();
            },
            "Cannot create file " + path },
    };
    const std::string old = "%PDF- the old file\n";
    for (const int threads : { 1, 4 }) {
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(threads) + " threads");
            WorkerPool pool(threads);
            ::chmod(path.c_str(), 0644);
            WriteFileBytes(path, old);
            ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
            EXPECT_EQ(ErrorOf([&] { c.Write(path, pool); }), c.Message);
            EXPECT_EQ(ReadFileBytes(path), old);
            EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string> { "old.pdf" });
        }
    }
}

TEST(PdfPagesTest, FinishReplacesAnOldFile)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("old.pdf");
    WriteFileBytes(path, "old");
    WorkerPool pool(4);
    PdfPages pages(path, 2, 72, pool);
    Bitmap first = PatternGlyph(8, 8, 0x70);
    Bitmap second = PatternGlyph(3, 5, 0x80);
    pages.AddPage(first);
    pages.AddPage(second);
    EXPECT_EQ(ReadFileBytes(path), "old") << "replaced before the last page is in";
    pages.Finish();

    EXPECT_EQ(ReadFileBytes(path),
        DocumentOf({ { PatternGlyph(8, 8, 0x70), 72 }, { PatternGlyph(3, 5, 0x80), 72 } }));
    ExpectCleanPdf(path);
    EXPECT_EQ(PageSizesOf(path).size(), 2u);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string> { "old.pdf" });
}

} // namespace
} // namespace tessograph

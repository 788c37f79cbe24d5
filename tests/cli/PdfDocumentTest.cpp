#include "PdfDocument.h"

#include "BmpBytes.h"
#include "CairoLibrary.h"
#include "ErrorOf.h"
#include "GlyphFolder.h"
#include "PdfReadBack.h"
#include "PictureComparison.h"
#include "TestFiles.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace tessograph {
namespace {

struct Page
{
    Bitmap Picture;
    int DotsPerInch;
};

std::string SavedDocument(const TemporaryFolder& folder, const std::vector<Page>& pages)
{
    PdfDocument document;
    for (const Page& page : pages)
        document.AddPage(page.Picture, page.DotsPerInch);
    const std::string path = folder.PathOf("document.pdf");
    document.Save(path);
    return path;
}

TEST(PdfDocumentTest, PagesAreSizedByTheirPicturesAndResolutions)
{
    const TemporaryFolder folder;
    // An A5 page at 300 dpi, then pages of other sizes and resolutions, so that one size taken
    // for all, or a page lost, shows.
    const std::string path = SavedDocument(folder,
        { { PatternGlyph(1748, 2480, 0x10), 300 }, { PatternGlyph(37, 23, 0x20), 72 },
            { PatternGlyph(50, 64, 0x30), 96 } });
    const std::vector<PointSize> sizes = PageSizesOf(path);
    const PointSize expected[] = { { 419.52, 595.2 }, { 37, 23 }, { 37.5, 48 } };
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
            "3: 50 x 64 image interpolate no at 96 x 96 ppi" }))
        << images;
}

// Widths 1 to 4 give each amount of BMP row padding; the tones tell the pages apart, and a
// page holding another's pixels, or its own in the wrong order, would show.
TEST(PdfDocumentTest, PagesHoldTheirPicturesPixelForPixel)
{
    const TemporaryFolder folder;
    const std::vector<Page> pages
        = { { PatternGlyph(5, 3, 0x40), 72 }, { PatternGlyph(4, 7, 0x80), 144 },
              { PatternGlyph(1, 2, 0xC0), 72 }, { PatternGlyph(6, 6, 0xF0), 300 } };
    const std::string path = SavedDocument(folder, pages);
    const std::vector<Bitmap> images = ImagesOf(path, folder);
    ASSERT_EQ(images.size(), pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(images[page], pages[page].Picture) << "page " << page + 1;
}

// Drawn at its own resolution, a page is its picture edge to edge, also where its size in
// points is no whole number. One colour a page, since the renderer may place a pixel's edges
// a little either way.
TEST(PdfDocumentTest, PicturesCoverTheirPages)
{
    const TemporaryFolder folder;
    const std::vector<Page> pages = { { Bitmap(30, 20, OpaquePixel(0x12, 0x9A, 0xE4)), 150 },
        { Bitmap(30, 20, OpaquePixel(0xE4, 0x12, 0x9A)), 150 } };
    const std::string path = SavedDocument(folder, pages);
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(RenderedPage(path, static_cast<int>(page + 1), 150), pages[page].Picture)
            << "page " << page + 1;
}

// Pixels that deflate can't shrink make a file of a few megabytes, which cairo hands over in
// many pieces; what goes to a sink is what was saved.
TEST(PdfDocumentTest, LargeFileIsWrittenWhole)
{
    Bitmap noise(900, 800);
    std::uint32_t state = 12345;
    for (std::int32_t y = 0; y < noise.Height(); ++y)
        for (std::int32_t x = 0; x < noise.Width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.Set(x, y, OpaquePixel(state >> 24, state >> 16, state >> 8));
        }
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("noise.pdf");
    PdfDocument document;
    document.AddPage(noise, 300);
    document.AddPage(PatternGlyph(40, 30, 0x90), 300);
    document.AddPage(noise, 300);
    document.Save(path);

    const std::string saved = ReadFileBytes(path);
    EXPECT_GT(saved.size(), 3u << 20);
    EXPECT_EQ(document.FileSize(), saved.size());
    StringSink sink;
    document.WriteFile(sink);
    EXPECT_TRUE(sink.Bytes() == saved);
    const std::vector<Bitmap> images = ImagesOf(path, folder);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(SamePicture(images[0], noise));
    EXPECT_TRUE(SamePicture(images[1], PatternGlyph(40, 30, 0x90)));
    EXPECT_TRUE(SamePicture(images[2], noise));
}

TEST(PdfDocumentTest, PagesCairoCantTakeAreRefusedByNumber)
{
    PdfDocument document;
    document.AddPage(PatternGlyph(32767, 1, 0x50), 72);
    EXPECT_EQ(ErrorOf([&] { document.AddPage(Bitmap(32768, 1), 72); }),
        "Cannot make page 2 of the PDF file: 32768 x 1 pixels are more than the 32767 a side "
        "that cairo takes");
    EXPECT_EQ(ErrorOf([&] { document.AddPage(Bitmap(1, 32768), 72); }),
        "Cannot make page 2 of the PDF file: 1 x 32768 pixels are more than the 32767 a side "
        "that cairo takes");
    EXPECT_EQ(ErrorOf([&] { document.AddPage(Bitmap(0, 5), 72); }),
        "Cannot make page 2 of the PDF file: a picture without pixels can't be a page");
    document.AddPage(PatternGlyph(3, 3, 0x60), 72);

    const TemporaryFolder folder;
    const std::string path = folder.PathOf("document.pdf");
    document.Save(path);
    EXPECT_EQ(PageSizesOf(path).size(), 2u) << "a refused page leaves no page behind";
}

TEST(PdfDocumentTest, FailedSaveLeavesTheOldFileAsItWas)
{
    const TemporaryFolder folder;
    const std::string old = "%PDF- the old file\n";
    struct FailureCase
    {
        const char* Name;
        bool WithPage;
        mode_t Mode;
        std::string Message;
    };
    const std::string path = folder.PathOf("old.pdf");
    const FailureCase cases[] = {
        { "a document without pages", false, 0644, "Cannot make the PDF file: it has no page" },
        { "a read-only file", true, 0444, "Cannot create file " + path },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ::chmod(path.c_str(), 0644);
        WriteFileBytes(path, old);
        ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
        PdfDocument document;
        if (c.WithPage)
            document.AddPage(PatternGlyph(8, 8, 0x70), 72);
        EXPECT_EQ(ErrorOf([&] { document.Save(path); }), c.Message);
        EXPECT_EQ(ReadFileBytes(path), old);
    }
}

TEST(PdfDocumentTest, SaveReplacesAnOldFile)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("old.pdf");
    WriteFileBytes(path, "old");
    PdfDocument document;
    document.AddPage(PatternGlyph(8, 8, 0x70), 72);
    document.Save(path);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(PageSizesOf(path).size(), 1u);
}

// A library that can't be loaded, and one that loads but isn't cairo.
TEST(CairoLibraryTest, MissingLibraryOrFunctionNamesTheDebianPackage)
{
    struct LoadCase
    {
        const char* File;
        std::string Message;
        std::string ReasonNames;
    };
    const LoadCase cases[] = {
        { "libtessograph-absent.so.2",
            "PDF output needs the cairo library (Debian package libcairo2)",
            "libtessograph-absent.so.2" },
        { "libz.so.1", "PDF output needs a newer cairo library (Debian package libcairo2)",
            "cairo_pdf_surface_create_for_stream" },
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.File);
        try {
            LoadCairoLibrary(c.File);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), c.Message);
            EXPECT_NE(error.Reason().find(c.ReasonNames), std::string::npos) << error.Reason();
        }
    }
}

// Linked, cairo would be loaded on every run, PDF or not.
TEST(CairoLibraryTest, ComposeProgramDoesNotLinkIt)
{
    const std::string libraries = OutputOf("ldd '" COMPOSE_EXECUTABLE "'");
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libcairo"), std::string::npos) << libraries;
}

} // namespace
} // namespace tessograph

#pragma once

#include "Bitmap.h"
#include "CommandOutput.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// A PDF file read back with qpdf's check and poppler's tools (pdfinfo, pdfimages, pdftoppm).
namespace tessograph {

// qpdf reads the whole file, every stream decoded, and finds nothing to mend: an offset or a
// length off by a byte is a warning, and a warning fails the command.
inline void ExpectCleanPdf(const std::string& path)
{
    const std::string report = OutputOf("qpdf --check '" + path + "' 2>&1");
    EXPECT_NE(report.find("No syntax or stream encoding errors found"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;
}

struct PointSize
{
    double Width = 0;
    double Height = 0;
};

// Each page's size as pdfinfo reads it.
inline std::vector<PointSize> PageSizesOf(const std::string& path)
{
    const std::string info = OutputOf("pdfinfo -f 1 -l 1000 '" + path + "'");
    const std::regex pageLine(R"(Page +\d+ size: +([0-9.]+) x ([0-9.]+) pts)");
    std::vector<PointSize> sizes;
    for (auto match = std::sregex_iterator(info.begin(), info.end(), pageLine);
         match != std::sregex_iterator(); ++match)
        sizes.push_back({ std::stod((*match)[1]), std::stod((*match)[2]) });
    const std::regex pagesLine(R"(Pages: +(\d+))");
    std::smatch pages;
    EXPECT_TRUE(std::regex_search(info, pages, pagesLine)) << info;
    EXPECT_EQ(std::to_string(sizes.size()), pages[1].str()) << info;
    return sizes;
}

// A binary PPM file's picture, as poppler's tools write them.
inline Bitmap PictureOfPpm(const std::string& ppm)
{
    std::istringstream header(ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    header >> magic >> width >> height >> maximum;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (magic != "P6" || maximum != 255
        || ppm.size() != start + static_cast<std::size_t>(width) * height * 3) {
        ADD_FAILURE() << "no PPM picture";
        return {};
    }
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char* rgb = &ppm[start + (static_cast<std::size_t>(y) * width + x) * 3];
            picture.Set(x, y,
                OpaquePixel(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                    static_cast<std::uint8_t>(rgb[2])));
        }
    return picture;
}

// The images the file holds, in page order, as pdfimages takes them out into a folder of their
// own, emptied first, so that a file read before leaves none behind.
inline std::vector<Bitmap> ImagesOf(const std::string& path, const TemporaryFolder& folder)
{
    const std::filesystem::path folderOfImages = folder.Path() / "images";
    std::filesystem::remove_all(folderOfImages);
    std::filesystem::create_directory(folderOfImages);
    const std::string root = (folderOfImages / "image").string();
    OutputOf("pdfimages '" + path + "' '" + root + "'");
    std::vector<Bitmap> images;
    for (int number = 0;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "-%03d.ppm", number);
        if (!std::filesystem::exists(root + name))
            return images;
        images.push_back(PictureOfPpm(ReadFileBytes(root + name)));
    }
}

// The page as pdftoppm draws it at the given resolution.
inline Bitmap RenderedPage(const std::string& path, int page, int dotsPerInch)
{
    const std::string number = std::to_string(page);
    return PictureOfPpm(OutputOf("pdftoppm -r " + std::to_string(dotsPerInch) + " -f " + number
        + " -l " + number + " '" + path + "'"));
}

} // namespace tessograph

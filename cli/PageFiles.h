#pragma once

#include "PageFileNames.h"
#include "PageSink.h"
#include "PictureFormat.h"
#include "TransparentPicture.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessograph {

// A picture file per page, named from -o's pattern and saved as the page is made, so that the
// pages written stay when a later one fails. Files of an earlier run with more pages are left.
class PageFiles : public PageSink
{
public:
    // Throws an Error about the output when the pattern, having no %d field, can't name every page.
    PageFiles(const std::string& pattern, std::optional<PictureFormat> format, std::int64_t pages,
        std::optional<int> dotsPerInch);

    void AddPage(const Bitmap& page) override;
    // Transparent pages go to PNG files alone, as the options make sure.
    void AddPage(const TransparentPicture& page);
    void Finish() override { }

private:
    PageFileNames m_names;
    std::optional<PictureFormat> m_format;
    std::optional<int> m_dotsPerInch;
    std::int64_t m_next = 1;
};

} // namespace tessograph

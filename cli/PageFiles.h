#pragma once

#include "PageFileNames.h"
#include "PageSink.h"
#include "ParallelPages.h"
#include "PictureFormat.h"
#include "TransparentPicture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tessograph {

// A picture file per page, named from -o's pattern, each encoded and saved on the pool as the
// page is handed over, so that the pages written stay when a later one fails; a page after the
// first that fails is not begun. Files of an earlier run with more pages are left.
class PageFiles : public PageSink
{
public:
    // Throws an Error about the output when the pattern, having no %d field, can't name every page.
    PageFiles(const std::string& pattern, std::optional<PictureFormat> format, std::int64_t pages,
        std::optional<int> dotsPerInch, WorkerPool& pool);

    void AddPage(Bitmap& page) override { m_pages.Add(page); }
    // Transparent pages go to PNG files alone, as the options make sure.
    void AddPage(TransparentPicture& page) { m_transparentPages.Add(page); }
    void Finish() override
    {
        m_pages.Finish();
        m_transparentPages.Finish();
    }

private:
    PageFileNames m_names;
    std::optional<PictureFormat> m_format;
    std::optional<int> m_dotsPerInch;
    WorkerPool& m_pool;
    // Last, so that the pages in work end before what they use goes.
    ParallelPages<Bitmap, std::monostate> m_pages;
    ParallelPages<TransparentPicture, std::monostate> m_transparentPages;
};

} // namespace tessograph

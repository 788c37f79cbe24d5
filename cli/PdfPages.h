#pragma once

#include "ByteSink.h"
#include "FileReplace.h"
#include "PageSink.h"
#include "ParallelPages.h"
#include "PdfDocument.h"

#include <memory>
#include <string>

namespace tessograph {

// Every page into one PDF file, or onto standard output for "-": the pages are deflated on the
// pool and written in order as they are done. A file's new content goes beside it and replaces
// it only once the last page is in, so that a failure leaves it as it was.
class PdfPages : public PageSink
{
public:
    // Makes the new file at once, so that an output that can't be written is told before
    // anything is composed.
    // pages: how many the document gets.
    PdfPages(const std::string& path, std::int64_t pages, int dotsPerInch, WorkerPool& pool);

    void AddPage(Bitmap& page) override;
    void Finish() override;

private:
    int m_dotsPerInch;
    // None for standard output.
    std::unique_ptr<FileReplacement> m_file;
    DescriptorSink m_standardOutput;
    PdfDocument m_document;
    // Last, so that the pages in work end before what they are written to goes.
    ParallelPages<Bitmap, PdfImage> m_pages;
};

} // namespace tessograph

#pragma once

#include "ByteSink.h"
#include "FileReplace.h"
#include "PageSink.h"
#include "PdfDocument.h"

#include <memory>
#include <string>

namespace tessograph {

// Every page into one PDF file, or onto standard output for "-", each page written as it comes.
// A file's new content goes beside it and replaces it only once the last page is in, so that a
// failure leaves it as it was.
class PdfPages : public PageSink
{
public:
    // Makes the new file at once, so that an output that can't be written is told before
    // anything is composed.
    PdfPages(const std::string& path, int dotsPerInch);

    void AddPage(const Bitmap& page) override;
    void Finish() override;

private:
    int m_dotsPerInch;
    // None for standard output.
    std::unique_ptr<FileReplacement> m_file;
    DescriptorSink m_standardOutput;
    PdfDocument m_document;
};

} // namespace tessograph

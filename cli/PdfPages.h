#pragma once

#include "PageSink.h"
#include "PdfDocument.h"

#include <string>

namespace tessograph {

// Every page into one PDF file, or onto standard output for "-", written once the last page is
// in: an existing file is replaced only then, so that a failure leaves it as it was.
class PdfPages : public PageSink
{
public:
    // Loads cairo, so that a system without it is told before anything is composed.
    PdfPages(const std::string& path, int dotsPerInch);

    void AddPage(const Bitmap& page) override;
    void Finish() override;

private:
    std::string m_path;
    int m_dotsPerInch;
    PdfDocument m_document;
};

} // namespace tessograph

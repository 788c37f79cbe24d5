#pragma once

#include "Bitmap.h"

namespace tessograph {

// Where the pages of a composition go, each as soon as it is complete, in order: a file per
// page, or one document that takes them one by one.
class PageSink
{
public:
    virtual ~PageSink() = default;

    // The picture is only lent: it holds the next page once this returns.
    virtual void AddPage(const Bitmap& page) = 0;
    // After the last page.
    virtual void Finish() = 0;
};

} // namespace tessograph

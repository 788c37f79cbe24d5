#pragma once

#include "Bitmap.h"

namespace tessograph {

// Where the pages of a composition go, each as soon as it is complete, in order: a file per
// page, or one document that takes them one by one.
class PageSink
{
public:
    virtual ~PageSink() = default;

    // The sink may keep the picture, swapping in another of its size whose content is of no
    // meaning; page is made blank for the next page once this returns.
    virtual void AddPage(Bitmap& page) = 0;
    // After the last page.
    virtual void Finish() = 0;
};

} // namespace tessograph

#pragma once

#include <QGuiApplication>

namespace tessograph {

// Shows the wait cursor application-wide for as long as it lives, so that every way out of a
// command, an error included, sets the cursor back.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace tessograph

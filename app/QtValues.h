#pragma once

#include "Bitmap.h"
#include "FontChoice.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <optional>

namespace tessograph {

// Where the core's colours and fonts meet Qt's.
QColor ToQColor(Pixel pixel);

// The program's colours are opaque, whatever alpha Qt gives.
Pixel ToPixel(const QColor& colour);

QFont ToQFont(const FontChoice& font);

// Sets the text colour alone; without one nothing is set, so the desktop's window-text colour
// shows and follows its palette.
QPalette TextPalette(const std::optional<Pixel>& colour);

} // namespace tessograph

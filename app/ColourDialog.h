#pragma once

#include "Bitmap.h"

#include <QColor>
#include <array>
#include <optional>

namespace tessograph {

// Qt's colour dialog with sixteen custom colours of the run's own: undefined (white) at start,
// kept from one OK to the next, never read from or left in Qt's settings.
class ColourDialog
{
public:
    ColourDialog();

    // Opens with colour selected. OK gives the colour chosen and keeps the custom colours as
    // the user left them; Cancel gives nothing and forgets what was done to them.
    std::optional<Pixel> Ask(Pixel colour);

private:
    std::array<QRgb, 16> m_customColours;
};

} // namespace tessograph

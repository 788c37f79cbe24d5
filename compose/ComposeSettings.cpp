#include "ComposeSettings.h"

#include "Error.h"
#include "IntegerParser.h"

namespace tessograph {

std::int32_t ComposeSettings::LineHeight() const
{
    try {
        return ParseInteger(LineHeightText);
    } catch (const Error& error) {
        throw error.WithSetting(Setting::LineHeight);
    }
}

Bitmap ComposeSettings::BlankPicture() const
{
    try {
        return Bitmap(Width, Height, Background);
    } catch (const Error& error) {
        throw error.WithSetting(Setting::PictureSize);
    }
}

} // namespace tessograph

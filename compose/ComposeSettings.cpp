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

} // namespace tessograph

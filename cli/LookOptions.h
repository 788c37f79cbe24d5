#pragma once

#include "LookSettings.h"
#include "OptionRow.h"

namespace tessograph {

// --variants, --jitter, --spacing-jitter, --line-jitter and --seed.
OptionGroup LookGroup(LookSettings& look);

} // namespace tessograph

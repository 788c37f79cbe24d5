#pragma once

#include "LayoutSettings.h"
#include "OptionRow.h"

namespace tessograph {

// --wrap, --margins, --letter-spacing, --word-spacing, --align, --valign and --pages.
OptionGroup LayoutGroup(LayoutSettings& layout);

} // namespace tessograph

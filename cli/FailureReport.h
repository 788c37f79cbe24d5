#pragma once

#include "Error.h"

#include <functional>
#include <ostream>
#include <string>

namespace tessograph {

// How a program reports what stops it: a line on standard error after its name, and after a
// usage error its usage line; a setting is named by the option that stands for it.
struct ProgramReport
{
    std::string Name;
    std::string UsageLine;
    std::function<std::string(Setting)> OptionName;
};

// The exit status of run. What it throws is reported on err instead: status 2 for a
// UsageError, 1 for any other failure.
int ExitStatusOf(const ProgramReport& program, std::ostream& err, const std::function<int()>& run);

} // namespace tessograph

#pragma once

#include "OptionRow.h"

#include <optional>

namespace tessograph {

struct ThreadOptions
{
    // None: as many as the cores the process may use.
    std::optional<int> Threads;

    bool operator==(const ThreadOptions&) const = default;
};

// --threads.
OptionGroup ThreadGroup(ThreadOptions& threads);

// The threads a run is given.
int ThreadCount(const ThreadOptions& threads);

} // namespace tessograph

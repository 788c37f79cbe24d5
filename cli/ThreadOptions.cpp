#include "ThreadOptions.h"

#include "OptionValues.h"
#include "WorkerPool.h"

namespace tessograph {

namespace {

int ParseThreads(const std::string& text)
{
    const std::optional<int> value = ParseDecimal<int>(text);
    if (!value || *value < 1 || *value > WorkerPool::MaxThreads)
        throw UsageError("'" + text + "' is no number of threads: give a whole number from 1 to "
            + std::to_string(WorkerPool::MaxThreads));
    return *value;
}

} // namespace

OptionGroup ThreadGroup(ThreadOptions& threads)
{
    return { "Threads",
        {
            ValueRow('\0', "threads", "N",
                "how many pictures, pages and parts of a picture are encoded and saved at once "
                "(1 to "
                    + std::to_string(WorkerPool::MaxThreads)
                    + "); every file is the same for any number",
                [&threads](const std::string& text) { threads.Threads = ParseThreads(text); })
                .WithDefault("the cores the program may use"),
        } };
}

int ThreadCount(const ThreadOptions& threads)
{
    return threads.Threads.value_or(UsableCores());
}

} // namespace tessograph

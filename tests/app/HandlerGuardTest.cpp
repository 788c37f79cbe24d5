#include "HandlerGuard.h"

#include "ScriptedDialogs.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tessograph {
namespace {

TEST(HandlerGuardTest, ShowsTheErrorThatEndsAHandlerWithTheBoxRule)
{
    const struct
    {
        const char* Name;
        std::function<void()> Body;
        std::vector<std::string> Shown;
    } rows[] = {
        { "NoError", [] {}, {} },
        { "ProjectError", [] { throw Error("Bitmap image is not valid"); },
            { "Bitmap image is not valid." } },
        { "EndsInAFullStop", [] { throw Error("Done."); }, { "Done." } },
        { "EndsInABracket", [] { throw Error("(x)"); }, { "(x)" } },
        { "EmptyMessage", [] { throw Error(""); }, { "" } },
        { "OutOfMemory", [] { throw std::bad_alloc(); }, { "Not enough memory." } },
        { "StandardException", [] { throw std::out_of_range("index 7"); }, { "index 7." } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        ScriptedDialogs dialogs;
        RunHandler(dialogs, row.Body);
        EXPECT_EQ(dialogs.Errors, row.Shown);
        EXPECT_TRUE(dialogs.Messages.empty());
    }
}

TEST(HandlerGuardTest, AnErrorBoxThatFailsStaysInside)
{
    class FailingDialogs : public ScriptedDialogs
    {
    public:
        void ShowError(const std::string& text) override
        {
            Errors.push_back(text);
            throw std::bad_alloc();
        }
    };
    FailingDialogs dialogs;
    // The guard is noexcept: a failure that got out of it would end the test program here.
    RunHandler(dialogs, [] { throw Error("first"); });
    EXPECT_EQ(dialogs.Errors, std::vector<std::string> { "first." }) << "the box was tried once";
}

} // namespace
} // namespace tessograph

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
        const char* name;
        std::function<void()> body;
        std::vector<std::string> shown;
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
        SCOPED_TRACE(row.name);
        ScriptedDialogs dialogs;
        RunHandler(dialogs, row.body);
        EXPECT_EQ(dialogs.Errors, row.shown);
        EXPECT_TRUE(dialogs.Messages.empty());
    }
}

TEST(HandlerGuardTest, AnErrorBoxThatFailsStaysInside)
{
    class FailingDialogs : public ScriptedDialogs
    {
    public:
        void ShowError(const std::string&) override { throw std::bad_alloc(); }
    };
    FailingDialogs dialogs;
    EXPECT_NO_THROW(RunHandler(dialogs, [] { throw Error("first"); }));
}

} // namespace
} // namespace tessograph

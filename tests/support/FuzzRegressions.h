#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace tessograph {

// Inputs kept from fuzzing: every file of the folder needs a listed outcome, which outcomeOf
// (given the file's name and bytes) must give, and every listed file must be there, so that a
// crasher dropped into the folder is tested at once.
inline void ExpectFuzzRegressions(const std::string& folderName,
    const std::map<std::string, std::string>& outcomes,
    const std::function<std::string(const std::string& name, const std::string& bytes)>& outcomeOf)
{
    const std::filesystem::path folder = std::filesystem::path(FUZZ_REGRESSIONS_DIR) / folderName;
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        seen.insert(name);
        const auto outcome = outcomes.find(name);
        ASSERT_NE(outcome, outcomes.end()) << "no outcome listed for this file";
        EXPECT_EQ(outcomeOf(name, ReadFileBytes(entry.path())), outcome->second);
    }
    EXPECT_EQ(seen.size(), outcomes.size()) << "a listed file is missing";
}

} // namespace tessograph

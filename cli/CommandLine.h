#pragma once

#include "OptionRow.h"

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessograph {

// What a command line gave beside the values its rows took.
struct GivenOptions
{
    // The long names of the options given.
    std::set<std::string, std::less<>> Names;

    bool Has(std::string_view longName) const { return Names.contains(longName); }
};

// Hands each option of arguments to its row, in order, and every other argument to operand.
// "--" ends the options, "-" is an operand; "--name=value" and "-Xvalue" carry their value,
// otherwise an option's value is the next argument. Throws UsageError.
GivenOptions ParseArguments(std::span<const OptionGroup> groups,
    std::span<const std::string> arguments, const std::function<void(const std::string&)>& operand);

// The option lines of --help: each group under its heading, a blank line between groups, none
// after the last.
std::string OptionHelp(std::span<const OptionGroup> groups);

// One entry of --help: the head ("  -o, --output FILE" or an operand "  TEXT_FILE") with its
// help beside or below it, wrapped, and the default where it fits.
std::string HelpEntry(const std::string& head, const std::string& help, const std::string& value);

// The names of the options that stand for a setting, "-W, -H" for two, or "" where none does.
std::string OptionNameFor(std::span<const OptionGroup> groups, Setting setting);

} // namespace tessograph

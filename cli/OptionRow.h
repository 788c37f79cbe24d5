#pragma once

#include "Error.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessograph {

// One command-line option, declared once: the parser and the option lines of --help are made
// from its row, and the man page and the completion read --help.
struct OptionRow
{
    // '\0' for none.
    char ShortName = '\0';
    std::string LongName;
    // Empty for an option without a value; "a|b|c" for one of those words, which the completion
    // then offers.
    std::string Placeholder;
    std::string Help;
    // Shown after the help as "default: ..."; empty where there is nothing worth saying.
    std::string Default;
    // The settings whose errors a run reports under this option's name, with the other
    // options that stand for the same one.
    std::vector<Setting> StandsFor;
    // Takes the value, "" for an option without one. A UsageError or std::invalid_argument it
    // throws says what is wrong with the value; the parser puts the option's name before it.
    std::function<void(const std::string& value)> Apply;

    // "-W" where there is a short name, else "--ink".
    std::string ShownName() const;

    // The row with the default that --help shows.
    OptionRow WithDefault(std::string shown) &&;
    // The row standing for one more setting.
    OptionRow StandingFor(Setting setting) &&;
};

// Rows that programs take together, under a heading of --help.
struct OptionGroup
{
    std::string Heading;
    std::vector<OptionRow> Rows;

    // The row of a long name, for a program that takes the group to give it a placeholder, a
    // help or a default of its own.
    OptionRow& Row(std::string_view longName);
};

// A row that takes a value ('\0': no short name).
OptionRow ValueRow(char shortName, std::string longName, std::string placeholder, std::string help,
    std::function<void(const std::string& value)> apply);

// A row without a value that sets a flag.
OptionRow FlagRow(char shortName, std::string longName, std::string help, bool& flag);

} // namespace tessograph

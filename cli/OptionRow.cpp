#include "OptionRow.h"

#include <algorithm>
#include <stdexcept>

namespace tessograph {

std::string OptionRow::ShownName() const
{
    return ShortName != '\0' ? std::string { '-', ShortName } : "--" + LongName;
}

OptionRow& OptionGroup::Row(std::string_view longName)
{
    const auto found = std::find_if(
        Rows.begin(), Rows.end(), [&](const OptionRow& row) { return row.LongName == longName; });
    if (found == Rows.end())
        throw std::logic_error(
            "the group " + Heading + " has no option --" + std::string(longName));
    return *found;
}

OptionRow FlagRow(char shortName, std::string longName, std::string help, bool& flag)
{
    return { .ShortName = shortName,
        .LongName = std::move(longName),
        .Help = std::move(help),
        .Apply = [&flag](const std::string&) { flag = true; } };
}

} // namespace tessograph

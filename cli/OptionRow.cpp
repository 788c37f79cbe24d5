#include "OptionRow.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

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

OptionRow OptionRow::WithDefault(std::string shown) &&
{
    Default = std::move(shown);
    return std::move(*this);
}

OptionRow OptionRow::StandingFor(Setting setting) &&
{
    StandsFor.push_back(setting);
    return std::move(*this);
}

OptionRow ValueRow(char shortName, std::string longName, std::string placeholder, std::string help,
    std::function<void(const std::string& value)> apply)
{
    OptionRow row;
    row.ShortName = shortName;
    row.LongName = std::move(longName);
    row.Placeholder = std::move(placeholder);
    row.Help = std::move(help);
    row.Apply = std::move(apply);
    return row;
}

OptionRow FlagRow(char shortName, std::string longName, std::string help, bool& flag)
{
    return ValueRow(shortName, std::move(longName), {}, std::move(help),
        [&flag](const std::string&) { flag = true; });
}

} // namespace tessograph

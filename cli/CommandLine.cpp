#include "CommandLine.h"

#include "UsageError.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace tessograph {

namespace {

// The columns of --help: names from the left, help from HelpColumn, defaults that fit on the
// right from DefaultColumn, nothing past LineWidth.
constexpr std::size_t HelpColumn = 28;
constexpr std::size_t DefaultColumn = 62;
constexpr std::size_t LineWidth = 80;

const OptionRow* FindRow(std::span<const OptionGroup> groups, std::string_view shownName)
{
    for (const OptionGroup& group : groups) {
        for (const OptionRow& row : group.Rows) {
            const bool found = shownName.starts_with("--")
                ? shownName.substr(2) == row.LongName
                : row.ShortName != '\0' && shownName.size() == 2 && shownName[1] == row.ShortName;
            if (found)
                return &row;
        }
    }
    return nullptr;
}

// A row's value, or a usage error that says what is wrong with it after the name it was given as.
void Apply(const OptionRow& row, const std::string& shownName, const std::string& value)
{
    try {
        row.Apply(value);
    } catch (const UsageError& error) {
        throw UsageError(shownName + ": " + error.what());
    } catch (const std::invalid_argument& error) {
        throw UsageError(shownName + ": " + error.what());
    }
}

std::vector<std::string> Wrapped(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string Padded(std::string text, std::size_t column)
{
    text.resize(std::max(text.size(), column), ' ');
    return text;
}

std::string HeadOf(const OptionRow& row)
{
    std::string head = row.ShortName != '\0' ? std::string("  -") + row.ShortName + ", " : "      ";
    head += "--" + row.LongName;
    if (!row.Placeholder.empty())
        head += " " + row.Placeholder;
    return head;
}

} // namespace

GivenOptions ParseArguments(std::span<const OptionGroup> groups,
    std::span<const std::string> arguments, const std::function<void(const std::string&)>& operand)
{
    GivenOptions given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            operand(argument);
            continue;
        }
        const bool isLong = argument.starts_with("--");
        const std::size_t nameEnd = isLong ? std::min(argument.find('='), argument.size()) : 2;
        const std::string shownName = argument.substr(0, nameEnd);
        const OptionRow* row = FindRow(groups, shownName);
        if (row == nullptr)
            throw UsageError("unknown option '" + shownName + "'");
        const bool takesValue = !row->Placeholder.empty();
        std::optional<std::string> value;
        if (nameEnd < argument.size())
            value = argument.substr(isLong ? nameEnd + 1 : nameEnd);
        if (!takesValue && value)
            throw UsageError("option '" + shownName + "' takes no value");
        if (takesValue && !value) {
            if (i + 1 == arguments.size())
                throw UsageError("option '" + shownName + "' needs a value");
            value = arguments[++i];
        }
        Apply(*row, shownName, value.value_or(std::string()));
        given.Names.insert(row->LongName);
    }
    return given;
}

std::string HelpEntry(const std::string& head, const std::string& help, const std::string& value)
{
    const std::string indent(HelpColumn, ' ');
    const std::vector<std::string> helpLines = Wrapped(help, LineWidth - HelpColumn);
    std::vector<std::string> lines;
    std::size_t next = 0;
    if (head.size() + 2 <= HelpColumn && !helpLines.empty())
        lines.push_back(Padded(head, HelpColumn) + helpLines[next++]);
    else
        lines.push_back(head);
    for (; next < helpLines.size(); ++next)
        lines.push_back(indent + helpLines[next]);
    if (!value.empty()) {
        const std::string shownDefault = "default: " + value;
        const bool fitsOnTheRight = DefaultColumn + shownDefault.size() <= LineWidth;
        if (fitsOnTheRight && lines.back().size() + 2 <= DefaultColumn)
            lines.back() = Padded(lines.back(), DefaultColumn) + shownDefault;
        else if (fitsOnTheRight)
            lines.push_back(Padded({}, DefaultColumn) + shownDefault);
        else
            for (const std::string& line : Wrapped(shownDefault, LineWidth - HelpColumn))
                lines.push_back(indent + line);
    }
    std::string entry;
    for (const std::string& line : lines)
        entry += line + '\n';
    return entry;
}

std::string OptionHelp(std::span<const OptionGroup> groups)
{
    std::string help;
    for (const OptionGroup& group : groups) {
        help += (help.empty() ? "" : "\n") + group.Heading + ":\n";
        for (const OptionRow& row : group.Rows)
            help += HelpEntry(HeadOf(row), row.Help, row.Default);
    }
    return help;
}

std::string OptionNameFor(std::span<const OptionGroup> groups, Setting setting)
{
    std::string names;
    if (setting == Setting::None)
        return names;
    for (const OptionGroup& group : groups) {
        for (const OptionRow& row : group.Rows) {
            if (std::find(row.StandsFor.begin(), row.StandsFor.end(), setting)
                != row.StandsFor.end())
                names += (names.empty() ? "" : ", ") + row.ShownName();
        }
    }
    return names;
}

} // namespace tessograph

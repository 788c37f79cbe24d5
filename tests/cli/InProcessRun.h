#pragma once

#include "ComposeProgram.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tessograph {

// Names such as "{folder}" that a test's arguments and messages use for its paths.
using Placeholders = std::vector<std::pair<std::string, std::string>>;

inline std::string Expanded(std::string text, const Placeholders& names)
{
    for (const auto& [name, path] : names)
        for (std::size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), path);
    return text;
}

struct ProgramRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

// tessograph-compose run in-process with the arguments, their placeholders expanded.
inline ProgramRun RunComposeInProcess(
    const std::vector<std::string>& arguments, const Placeholders& names = {})
{
    std::vector<std::string> expanded;
    for (const std::string& argument : arguments)
        expanded.push_back(Expanded(argument, names));
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunComposeProgram(expanded, out, err);
    return { status, out.str(), err.str() };
}

} // namespace tessograph

#pragma once

#include <ostream>
#include <string>
#include <utility>

namespace tessograph {

// What a program says beside its work, on standard error, without changing its exit status:
// that it drew less than asked or took the input for something it may not be. Each notice is
// one line after the program's name, its culprits shown by OnOneLine.
class Notices
{
public:
    Notices(std::string programName, std::ostream& err)
        : m_programName(std::move(programName))
        , m_err(err)
    { }

    void Say(const std::string& text) const;

private:
    std::string m_programName;
    std::ostream& m_err;
};

} // namespace tessograph

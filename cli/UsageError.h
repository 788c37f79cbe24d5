#pragma once

#include <stdexcept>

namespace tessograph {

// A command line that asks for nothing runnable: reported with the program's usage line, exit
// status 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tessograph

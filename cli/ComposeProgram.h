#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tessograph {

// tessograph-compose with the arguments after its name: what it prints goes to out and err,
// pictures to their files. Returns the exit status.
int RunComposeProgram(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace tessograph

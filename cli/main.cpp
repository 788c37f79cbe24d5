#include "ComposeProgram.h"
#include "TerminationHold.h"

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A reader that went away, or a file-size limit reached, is reported as a failed write,
    // not by dying of the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    tessograph::HoldTerminationWhilePlacingFiles();
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    return tessograph::RunComposeProgram(arguments, std::cout, std::cerr);
}

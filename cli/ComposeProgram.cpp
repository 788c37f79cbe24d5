#include "ComposeProgram.h"

#include "CommandLine.h"
#include "ComposeConversion.h"
#include "ComposeOptions.h"
#include "Error.h"
#include "FailureReport.h"
#include "GlyphCheckReport.h"
#include "PictureFile.h"

#include <cerrno>

namespace tessograph {

int RunComposeProgram(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    // The rows are made again only for a failure that names a setting.
    const ProgramReport report { "tessograph-compose", ComposeUsageLine(), [](Setting setting) {
                                    ComposeOptions unused;
                                    return OptionNameFor(ComposeOptionGroups(unused), setting);
                                } };
    const Notices notices(report.Name, err);
    return ExitStatusOf(report, err, [&] {
        const ComposeOptions options = ParseComposeOptions(arguments);
        int status = 0;
        if (options.ShowHelp)
            out << ComposeHelpText();
        else if (options.ShowVersion)
            out << "tessograph-compose " TESSOGRAPH_VERSION "\n";
        else if (options.Check)
            status = CheckFile(options, out, notices);
        else if (!ComposeFile(options, notices))
            notices.Say("the text is empty; no picture written");
        if (!out.flush())
            throw Error("Stream write error", StandardOutputName, SystemReason(errno));
        return status;
    });
}

} // namespace tessograph

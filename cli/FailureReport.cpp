#include "FailureReport.h"

#include "OneLine.h"
#include "UsageError.h"

#include <new>

namespace tessograph {

int ExitStatusOf(const ProgramReport& program, std::ostream& err, const std::function<int()>& run)
{
    const std::string lead = program.Name + ": ";
    try {
        return run();
    } catch (const UsageError& error) {
        err << lead << OnOneLine(error.what()) << '\n' << program.UsageLine << '\n';
        return 2;
    } catch (const Error& error) {
        err << lead << OnOneLine(ErrorReportText(error, program.OptionName(error.About()))) << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        err << lead << "not enough memory\n";
        return 1;
    } catch (const std::exception& error) {
        err << lead << OnOneLine(error.what()) << '\n';
        return 1;
    }
}

} // namespace tessograph

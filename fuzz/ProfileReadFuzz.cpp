#include "ProfileFile.h"
#include "ProfileFuzzInput.h"
#include "TextFile.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace profilefuzz;

// Input: section NUL key NUL file bytes. The reader must agree with the plain reference, and
// its answer must not depend on the kind of line ends, a byte order mark or the letter case
// of the names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string section = NextPart(input);
    const std::string key = NextPart(input);
    const std::string bytes(input);

    const std::string value = tessograph::ProfileFile(bytes).Read(section, key);
    Check(value.size() <= 2047);
    Check(value.find_first_of("\r\n") == std::string::npos);
    Check(value.empty() || bytes.find(value) != std::string::npos);
    Check(value == ReferenceRead(bytes, section, key));

    const std::string crlf = tessograph::NormalizeLineBreaks(bytes);
    Check(tessograph::ProfileFile(crlf).Read(section, key) == value);
    std::string lf;
    for (const Line& line : SplitLines(crlf))
        lf += line.Content + (line.End.empty() ? "" : "\n");
    Check(tessograph::ProfileFile(crlf.substr(0, crlf.starts_with("\xEF\xBB\xBF") ? 3 : 0) + lf)
              .Read(section, key)
        == value);
    if (!bytes.starts_with("\xEF\xBB\xBF"))
        Check(tessograph::ProfileFile("\xEF\xBB\xBF" + bytes).Read(section, key) == value);
    Check(tessograph::ProfileFile(bytes).Read(Folded(section), Folded(key)) == value);
    return 0;
}

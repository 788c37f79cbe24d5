#include "ProfileFile.h"
#include "ProfileFuzzInput.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace profilefuzz;

namespace {

std::string Without(std::string text, std::string_view bytes)
{
    std::erase_if(text, [&](char c) { return bytes.find(c) != bytes.npos; });
    return text;
}

// Names as Write takes them: ones that read back as themselves.
std::string SectionName(const std::string& text)
{
    return Trimmed(Without(text, "\r\n]"));
}

std::string KeyName(const std::string& text)
{
    std::string key = Trimmed(Without(text, "\r\n="));
    while (key.starts_with('[') || key.starts_with(';'))
        key = Trimmed(key.substr(1));
    return key;
}

bool SameLines(const Line& a, const Line& b)
{
    return a.Content == b.Content && a.End == b.End;
}

// A key line up to and including the blanks after its first "=".
std::string KeptPart(const std::string& content)
{
    std::size_t valueStart = content.find('=') + 1;
    while (valueStart < content.size() && IsBlank(content[valueStart]))
        ++valueStart;
    return content.substr(0, valueStart);
}

// Every line that is not the written key line keeps its bytes, and that one only changes its
// value; the only others are the new lines, each ending in CR LF, and the CR LF a last line
// without an end may get.
void CheckOtherLinesKept(
    const std::string& before, const std::string& after, const std::string& line)
{
    const std::vector<Line> old = SplitLines(before);
    const std::vector<Line> now = SplitLines(after);
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && SameLines(old[prefix], now[prefix]))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix
        && SameLines(old[old.size() - 1 - suffix], now[now.size() - 1 - suffix]))
        ++suffix;
    const std::size_t changed = old.size() - prefix - suffix;
    std::size_t added = now.size() - prefix - suffix;
    Check(changed <= 1);
    std::size_t firstNew = prefix;
    if (changed == 1) {
        Check(added >= 1);
        const Line& was = old[prefix];
        const Line& is = now[prefix];
        if (added == 1) {
            Check(is.End == was.End && is.Content == KeptPart(was.Content) + line);
            return;
        }
        Check(prefix == old.size() - 1 && was.End.empty());
        Check(is.Content == was.Content && is.End == "\r\n");
        ++firstNew;
        --added;
    }
    Check(added <= 2);
    for (std::size_t i = firstNew; i < firstNew + added; ++i)
        Check(now[i].End == "\r\n");
}

} // namespace

// Input: section NUL key NUL value NUL another section NUL another key NUL file bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string section = SectionName(NextPart(input));
    const std::string key = KeyName(NextPart(input));
    const std::string value = NextPart(input);
    const std::string otherSection = NextPart(input);
    const std::string otherKey = NextPart(input);
    const std::string bytes(input);
    const std::string line = value.substr(0, value.find_first_of("\r\n"));

    tessograph::ProfileFile profile(bytes);
    profile.Write(section, key, value);
    const std::string& after = profile.Bytes();
    Check(profile.Read(section, key) == ReadRule(line));
    Check(after.starts_with("\xEF\xBB\xBF") == bytes.starts_with("\xEF\xBB\xBF"));
    CheckOtherLinesKept(bytes, after, line);

    if (Folded(otherSection) != Folded(section) || Folded(otherKey) != Folded(key))
        Check(profile.Read(otherSection, otherKey)
            == tessograph::ProfileFile(bytes).Read(otherSection, otherKey));

    // A value's leading blanks join the blanks kept after "=", so only its reading is stable.
    tessograph::ProfileFile again = profile;
    again.Write(section, key, value);
    if (line.empty() || !IsBlank(line.front()))
        Check(again == profile);
    else
        Check(again.Read(section, key) == profile.Read(section, key));

    const std::string kept = line.substr(0, 2047);
    tessograph::ProfileFile quoted(bytes);
    quoted.Write(section, key, tessograph::QuoteForReadBack(kept));
    Check(quoted.Read(section, key) == kept);
    return 0;
}

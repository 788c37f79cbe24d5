#include "GlyphFolderChoice.h"

#include "Error.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessograph {

namespace {

bool IsFolder(const std::string& path)
{
    struct stat info
    { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Links resolved, so that a link to the program in another folder still finds its glyphs.
std::string ExecutableFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath("/proc/self/exe", nullptr), &std::free);
    if (!resolved)
        return {};
    const std::string path = resolved.get();
    return path.substr(0, path.rfind('/'));
}

} // namespace

std::string DefaultGlyphFolder()
{
    std::vector<std::string> tried { "letters" };
    const std::string programFolder = ExecutableFolder();
    if (!programFolder.empty()) {
        tried.push_back(programFolder + "/letters");
        const std::string prefix = programFolder.substr(0, programFolder.rfind('/'));
        tried.push_back(prefix + "/lib/tessograph/letters");
    }
    for (const std::string& folder : tried)
        if (IsFolder(folder))
            return folder;
    std::string list;
    for (const std::string& folder : tried)
        list += (list.empty() ? "" : ", ") + folder;
    throw Error("No glyph folder found (tried " + list + "); give one with -g");
}

void CheckGlyphFolder(const std::string& folder)
{
    struct stat info
    { };
    int problem = 0;
    if (::stat(folder.c_str(), &info) != 0)
        problem = errno;
    else if (!S_ISDIR(info.st_mode))
        problem = ENOTDIR;
    else if (::access(folder.c_str(), X_OK) != 0)
        problem = errno;
    if (problem != 0)
        throw Error("Cannot use glyph folder " + folder, "", SystemReason(problem))
            .WithSetting(Setting::GlyphFolder);
}

} // namespace tessograph

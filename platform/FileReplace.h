#pragma once

#include "ByteSink.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tessograph {

// Writes bytes to path so that the old file survives any failure: the content goes to a
// temporary file in the same folder, is flushed, and only then renamed over the target.
// Only where the folder gives no right to create files is an existing writable file written
// in place, after its new size is reserved and the file-size limit checked; any other
// failure to make the temporary file (a full disk, no inodes) refuses the save.
// A link is followed and the file it names is replaced, keeping its permission bits.
// A read-only file (no write bit for anyone, or none for this user) and a file another
// process holds a lock on are refused. Throws "Cannot create file <path>" or
// "Stream write error".
void ReplaceFileContent(const std::string& path, std::string_view bytes);

// Hands a file's content to a sink, in pieces.
using ContentWriter = std::function<void(ByteSink&)>;

// The same, with the content of the given size written by write as it goes, so that no copy
// of it need be gathered in memory first. The size is known ahead, so that a save that must
// write in place can reserve it before overwriting anything.
void ReplaceFileContent(const std::string& path, std::uint64_t size, const ContentWriter& write);

// The same save for content that is made while it is written, of a size not known ahead: the
// temporary file is made at once and takes the bytes as they come; Commit flushes it and renames
// it over the target. Destroyed before that, it leaves the old file as it was and nothing beside
// it. Since the size is not known, a folder that gives no right to create files refuses the save
// even where the file itself could be written in place.
class FileReplacement
{
public:
    // Throws "Cannot create file <path>" as ReplaceFileContent does.
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the new content goes; a failed write is "Stream write error".
    ByteSink& Content();

    // Once, after the whole content.
    void Commit();

private:
    struct Parts;

    std::unique_ptr<Parts> m_parts;
};

} // namespace tessograph

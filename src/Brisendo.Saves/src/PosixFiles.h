#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <cstddef>
#include <optional>
#include <string>

namespace Brisendo::Saves::detail {

// Small file operations on POSIX descriptors; failures are std::system_error naming the file.

// Files this library reads are small; anything larger is not one of them (and a huge sparse file
// must not be read into memory).
inline constexpr std::size_t MaxReadFileSize = 8u * 1024u * 1024u;

// The whole file, or nothing when it does not exist. Throws for a symbolic link, anything that is
// not a regular file (a FIFO, a directory, a device) and a file larger than `maximumSize`.
std::optional<Bytes> ReadWholeFile(const std::string& path, std::size_t maximumSize = MaxReadFileSize);
// Replaces whatever has the name (a link is removed, not followed) with a new file holding all
// bytes, flushed to the disk before returning.
void WriteWholeFileDurably(const std::string& path, const Bytes& data);
// Flushes the directory entry changes (creations, renames) of the file's directory to the disk.
void SyncDirectoryOf(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace Brisendo::Saves::detail

#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <optional>
#include <string>

namespace Brisendo::Saves::detail {

// Small file operations on POSIX descriptors; failures are std::system_error naming the file.

// The whole file, or nothing when it does not exist.
std::optional<Bytes> ReadWholeFile(const std::string& path);
// Creates or truncates the file, writes all bytes and flushes them to the disk before returning.
void WriteWholeFileDurably(const std::string& path, const Bytes& data);
// Flushes the directory entry changes (creations, renames) of the file's directory to the disk.
void SyncDirectoryOf(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace Brisendo::Saves::detail

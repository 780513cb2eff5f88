#include "PosixFiles.h"

#include <Brisendo.Saves/SafeCommitFile.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace Brisendo::Saves {
namespace {

[[noreturn]] void Fail(int error, const std::string& what) { throw std::system_error(error, std::generic_category(), what); }

// The backup becomes a second name of the destination's file, so the destination itself never goes
// away; where the file system has no hard links, the backup is a copy.
void KeepAsBackup(const std::string& destination, const std::string& backup) {
    if (::link(destination.c_str(), backup.c_str()) == 0) return;
    const int error = errno;
    if (error == ENOENT) return;  // there is no destination to keep
    const auto previous = detail::ReadWholeFile(destination);
    if (!previous) return;
    try {
        detail::WriteWholeFileDurably(backup, *previous);
    } catch (const std::system_error&) {
        Fail(error, "Cannot keep " + destination + " as " + backup);
    }
}

}  // namespace

void SafeCommitFile(const std::string& sourceFileName, const std::string& destinationFileName,
                    const std::optional<std::string>& backupFileName) {
    if (sourceFileName.empty()) throw std::invalid_argument("sourceFileName is null");
    if (destinationFileName.empty()) throw std::invalid_argument("destinationFileName is null");
    const std::string backup = backupFileName && !backupFileName->empty() ? *backupFileName : destinationFileName + ".bak";

    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) Fail(errno, "Cannot delete " + backup);
    KeepAsBackup(destinationFileName, backup);

    if (::rename(sourceFileName.c_str(), destinationFileName.c_str()) != 0) {
        const int error = errno;
        if (!detail::FileExists(destinationFileName) && detail::FileExists(backup)) {
            ::rename(backup.c_str(), destinationFileName.c_str());
        }
        Fail(error, "Cannot move " + sourceFileName + " to " + destinationFileName);
    }
    detail::SyncDirectoryOf(destinationFileName);
}

}  // namespace Brisendo::Saves

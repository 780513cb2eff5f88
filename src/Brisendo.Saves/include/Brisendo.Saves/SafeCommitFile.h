#pragma once

#include <optional>
#include <string>

namespace Brisendo::Saves {

// Puts `sourceFileName` in place of `destinationFileName`, keeping the replaced file as
// `backupFileName` (destination + ".bak" when absent). The destination is replaced in one step, so
// it never goes missing on the way; the directory is flushed to the disk afterwards. If the source
// cannot be put in place, a destination that went missing is restored from the backup and the
// failure propagates (std::system_error). Empty names are argument errors (std::invalid_argument).
void SafeCommitFile(const std::string& sourceFileName, const std::string& destinationFileName,
                    const std::optional<std::string>& backupFileName = std::nullopt);

}  // namespace Brisendo::Saves

/*
 * Writes text to the path formed by the data directory and the file name, joined with no separator
 * added; an empty directory means nothing is written.
 */
#include "SaveDiagnostics.h"

#include <Engine/Log.h>

#include <fstream>

namespace Brisendo::Saves::detail {

void WriteDiagnosticFile(const std::filesystem::path& dataDirectory, const std::string& fileName, const std::string& text) {
    if (dataDirectory.empty()) return;
    const std::string path = dataDirectory.string() + fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    // Checked after close, so a failed open, write or final flush all show up here.
    if (!file) Engine::Log::Warning("Cannot write " + path);
}

}  // namespace Brisendo::Saves::detail

#pragma once

#include <filesystem>
#include <string>

namespace Brisendo::Saves::detail {

// Debug builds leave the loaded and the written document as JSON text in the data directory, for
// whoever investigates a save. A failure to write one is only a warning.
void WriteDiagnosticFile(const std::filesystem::path& dataDirectory, const std::string& fileName, const std::string& text);

}  // namespace Brisendo::Saves::detail

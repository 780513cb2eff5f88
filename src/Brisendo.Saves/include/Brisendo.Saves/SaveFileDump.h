#pragma once

#include <Brisendo.Saves/ISavePacker.h>

#include <filesystem>
#include <string>

namespace Brisendo::Saves {

// The save file at `path` as indented JSON text, the header first, date-times in ISO 8601 (UTC).
// Throws when there is no file, when it cannot be read as a save file (a link, a FIFO, a huge file),
// and when it is neither a packed save nor JSON text: "<file> is not a save file: it cannot be
// decrypted with this game's settings and is not JSON text".
std::string DumpSaveFile(const std::filesystem::path& path, const ISavePacker& packer);
// The same with the packer of the program (key settings from the engine's resources).
std::string DumpSaveFile(const std::filesystem::path& path);

}  // namespace Brisendo::Saves

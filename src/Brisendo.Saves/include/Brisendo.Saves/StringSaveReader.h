#pragma once

#include <Brisendo.Saves/ISaveIoReader.h>

namespace Brisendo::Saves {

// Hands a packed save over as text: the key is the save's bytes in Base64.
class StringSaveReader final : public ISaveIoReader {
public:
    // Throws std::invalid_argument for an absent key and for text that is not Base64.
    AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>& key) override;
};

}  // namespace Brisendo::Saves

#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace Brisendo::Saves {

// A missing or malformed encryption setting. The message names the settings resource.
class SaveSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The two secrets the save key is derived from, kept in a settings resource rather than in the code:
//   Settings/SaveEncryptionSettings.json = { "KeyData": "<64 hex digits>", "Sgs": "<16 hex digits>" }
// Every build that must read the same save files needs the same values.
struct SaveEncryptionSettings {
    static constexpr const char* SettingsName = "SaveEncryptionSettings";
    static constexpr const char* ResourcePath = "Settings/SaveEncryptionSettings";
    static constexpr std::size_t KeyDataSize = 32;
    static constexpr std::size_t SaltSize = 8;

    Bytes KeyData;  // 32 bytes of key material
    Bytes Sgs;      // 8 bytes of salt

    // Throws SaveSettingsError.
    static SaveEncryptionSettings Parse(std::string_view text);
    // From the engine's resources. Throws SaveSettingsError when the resource is missing or malformed.
    static SaveEncryptionSettings Load();
};

}  // namespace Brisendo::Saves

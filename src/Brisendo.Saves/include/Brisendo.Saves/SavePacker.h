#pragma once

#include <Brisendo.Saves/ISavePacker.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>

namespace Brisendo::Saves {

// Save file bytes = 16-byte initialisation vector + AES-128-CBC cipher text of the document encoded
// as BSON. Bytes that do not unpack that way are read as UTF-16 little-endian JSON text. The key is
// derived once, here; the packer keeps nothing else, so any thread may use it.
class SavePacker final : public ISavePacker {
public:
    static constexpr int KeySize = 128;  // bits

    // Reads the key settings from the engine's resources; throws SaveSettingsError without them.
    SavePacker();
    explicit SavePacker(const SaveEncryptionSettings& settings);

    std::optional<Json> Unpack(const std::optional<Bytes>& raw) const override;
    Bytes Pack(const Json& json) const override;

private:
    Bytes key_;
};

}  // namespace Brisendo::Saves

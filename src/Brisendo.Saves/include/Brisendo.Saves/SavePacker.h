#pragma once

#include <Brisendo.Saves/ISavePacker.h>
#include <Brisendo.Saves/SaveEncryptionSettings.h>

#include <future>

namespace Brisendo::Saves {

// Save file bytes = 16-byte initialisation vector + AES-128-CBC cipher text of the document encoded
// as BSON. Bytes that do not unpack that way are read as UTF-16 little-endian JSON text. The key is
// derived once, on a thread of its own started here (the derivation is slow on purpose, and the
// packer is made while the game starts, long before its first save is packed); the first Pack or
// Unpack waits for it. The packer keeps nothing else, so any thread may use it.
class SavePacker final : public ISavePacker {
public:
    static constexpr int KeySize = 128;  // bits

    // Reads the key settings from the engine's resources; throws SaveSettingsError without them.
    SavePacker();
    explicit SavePacker(const SaveEncryptionSettings& settings);

    std::optional<Json> Unpack(const std::optional<Bytes>& raw) const override;
    Bytes Pack(const Json& json) const override;

private:
    // The derived key; throws the derivation's error.
    const Bytes& Key() const;

    std::shared_future<Bytes> key_;
};

}  // namespace Brisendo::Saves

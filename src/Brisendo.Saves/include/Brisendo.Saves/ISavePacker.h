#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <optional>

namespace Brisendo::Saves {

// Turns the JSON document into the bytes of the save file and back.
class ISavePacker {
public:
    virtual ~ISavePacker() = default;
    // Nothing for absent input. Throws when the bytes are neither a packed save nor JSON text.
    virtual std::optional<Json> Unpack(const std::optional<Bytes>& raw) const = 0;
    virtual Bytes Pack(const Json& json) const = 0;
};

}  // namespace Brisendo::Saves

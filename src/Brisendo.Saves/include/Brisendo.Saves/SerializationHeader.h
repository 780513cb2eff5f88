#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>
#include <Brisendo.Saves/Serialization.h>
#include <Serialization/JsonMembers.h>

#include <cstdint>
#include <tuple>

namespace Brisendo::Saves {

// The header of a save document: when it was made and in which format version.
struct SerializationHeader {
    DateTime SaveTimestamp{};
    std::int32_t Version = Serialization::CurrentVersion;

    SerializationHeader() = default;
    // A header of the current format version made at `saveTimestamp` (UTC).
    explicit SerializationHeader(DateTime saveTimestamp) : SaveTimestamp(saveTimestamp) {}

    static constexpr auto JsonMembers() {
        return std::tuple{::Serialization::Member("saveDate", &SerializationHeader::SaveTimestamp),
                          ::Serialization::Member("serializationVersion", &SerializationHeader::Version)};
    }
};

}  // namespace Brisendo::Saves

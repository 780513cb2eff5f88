#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

#include <cstdint>

namespace Brisendo::Saves {

// One step of the converter chain: moves documents of the versions it accepts to its goal version.
class IncrementalSaveConverter {
public:
    virtual ~IncrementalSaveConverter() = default;

    virtual bool CanConvertFromVersion(std::int32_t version) const = 0;
    virtual std::int32_t GoalVersion() const = 0;

    // False for a document without a "header" member. Throws for a header that is not an object or
    // lacks a readable integer "serializationVersion".
    bool CanConvert(const Json& json) const;
    // Sets the header's version to the goal (as decimal text), then changes the content.
    void Convert(Json& json) const;

protected:
    virtual void ConvertInternal(Json& json) const = 0;
};

}  // namespace Brisendo::Saves

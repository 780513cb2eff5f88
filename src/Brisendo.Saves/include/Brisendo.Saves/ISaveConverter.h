#pragma once

#include <Brisendo.Saves/SaveValueTypes.h>

namespace Brisendo::Saves {

// Brings a JSON document of an older (or newer) format up to the current one.
class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;
    // Changes the document in place and returns it; null for null.
    virtual Json* ConvertToLatest(Json* json) = 0;
};

}  // namespace Brisendo::Saves

#pragma once

#include <string>

namespace Brisendo::Saves {

// Marker of every record type that goes into the save document. A record type also declares its
// unique save name, the record's key in the document, with JETFALL_SAVE_COMPONENT
// (SaveComponentTypes.h).
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
};

// The save name declared by a record type.
struct SaveComponentAttribute {
    std::string Name;
};

}  // namespace Brisendo::Saves

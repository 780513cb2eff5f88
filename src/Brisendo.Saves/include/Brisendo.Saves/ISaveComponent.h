#pragma once

#include <string>

namespace Brisendo::Saves {

// Marker of every record type that goes into the save document. A record type also declares its
// unique save name, the record's key in the document, in its library's registration function
// (SaveRecord<T>, SaveRecord.h).
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
};

// The save name declared by a record type.
struct SaveComponentAttribute {
    std::string Name;
};

}  // namespace Brisendo::Saves

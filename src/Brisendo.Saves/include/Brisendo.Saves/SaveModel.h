#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Saves/SaveMeta.h>
#include <Brisendo.Saves/SerializationHeader.h>
#include <Inject/TypeName.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Brisendo::Saves {

// The save document in memory: a header and at most one record per record type.
class SaveModel {
public:
    SaveModel(SerializationHeader header, std::vector<std::shared_ptr<ISaveComponent>> components)
        : Header(header), Components(std::move(components)) {}

    SerializationHeader Header;
    std::vector<std::shared_ptr<ISaveComponent>> Components;
    std::shared_ptr<SaveMeta<>> Meta;  // comparison metadata; absent unless something sets it

    DateTime TimeStamp() const { return Header.SaveTimestamp; }
    // Written by a build that knows a newer format than this one.
    bool CameFromNewBuild() const { return Header.Version > Serialization::CurrentVersion; }

    // The first record of type T; an error if the document has none.
    template <class T>
    std::shared_ptr<T> Get() const {
        for (const auto& component : Components) {
            if (auto typed = std::dynamic_pointer_cast<T>(component)) return typed;
        }
        throw std::out_of_range("The save has no record of type " + Inject::TypeName<T>());
    }
};

}  // namespace Brisendo::Saves

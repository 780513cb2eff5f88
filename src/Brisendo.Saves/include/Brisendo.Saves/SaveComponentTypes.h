#pragma once

#include <Brisendo.Saves/ISaveComponent.h>
#include <Brisendo.Saves/SaveValueTypes.h>
#include <Inject/TypeName.h>
#include <Serialization/JsonMembers.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Brisendo::Saves {

// One type that declares a save name, with what the document converter needs to read and write it.
struct SaveComponentType {
    SaveComponentAttribute Attribute;
    std::type_index Type = typeid(void);
    std::string TypeName;
    // Reads a document member as the type. A "$type" member may select a type derived from it. The
    // result is null when the value read is not a save record (a null value, or a type that
    // declares a save name without being an ISaveComponent).
    std::function<std::shared_ptr<ISaveComponent>(const Json&)> Read;
    // Writes a record whose exact type is this one (empty for a type that is not a save record).
    std::function<Json(const ISaveComponent&)> Write;
};

// Every type of the program that declares a save name, in registration order: one table for the
// process, since the document converter reads it without a context. Filled by the libraries'
// registration functions (SaveRecord<T>, SaveRecord.h) before the first save is read or written, read
// afterwards; registering a type again under the name it holds changes nothing.
class SaveComponentTypes {
public:
    template <class T>
    static bool Register(std::string saveName);
    static bool Register(SaveComponentType type);
    static const std::vector<SaveComponentType>& Registered();

private:
    static std::vector<SaveComponentType>& Storage();
};

template <class T>
bool SaveComponentTypes::Register(std::string saveName) {
    static_assert(std::is_default_constructible_v<T>, "a type with a save name must be default-constructible");
    SaveComponentType type;
    type.Attribute.Name = std::move(saveName);
    type.Type = typeid(T);
    type.TypeName = Inject::TypeName<T>();
    type.Read = [](const Json& json) -> std::shared_ptr<ISaveComponent> {
        std::shared_ptr<T> value;
        ::Serialization::FromJson(json, value);
        if constexpr (std::is_base_of_v<ISaveComponent, T>) {
            return value;
        } else {
            return nullptr;
        }
    };
    if constexpr (std::is_base_of_v<ISaveComponent, T>) {
        type.Write = [](const ISaveComponent& record) -> Json {
            return ::Serialization::ToJson(dynamic_cast<const T&>(record));
        };
    }
    return Register(std::move(type));
}

}  // namespace Brisendo::Saves
